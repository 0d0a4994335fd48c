/*
 * Splits a byte view of rich text into tokens, one per call of next, keeping only a position into
 * the caller's data. next handles braces, raw tabs and plain bytes itself. It hands everything
 * after a backslash to controlWord, which reads the letters, an optional signed parameter and one
 * delimiting space, and steps over \bin payloads. Token words are views into the tokenizer's data,
 * so that data must outlive every token taken from it.
 */
#include "text/rtftokenizer.h"

#include <algorithm>
#include <limits>

namespace orvella {

namespace {

using Kind = RtfTokenizer::Kind;

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfTokenizer::Token token(RtfTokenizer::Kind kind, QByteArrayView word = {}) {
    RtfTokenizer::Token result;
    result.kind = kind;
    result.word = word;
    return result;
}

} // namespace

RtfTokenizer::Token RtfTokenizer::next() {
    while (m_position < m_data.size()) {
        const char c = m_data[m_position++];
        switch (c) {
        case '{':
            return token(Kind::GroupOpen);
        case '}':
            return token(Kind::GroupClose);
        case '\\':
            return controlWord();
        case '\t':
            return token(Kind::ControlWord, "tab");
        // char may be signed, so the comparison casts to unsigned char; bytes from 0x80 up are
        // then kept as text rather than dropped as control bytes.
        default:
            // Line ends are not text in rich text; other control bytes are noise.
            if (static_cast<unsigned char>(c) < 0x20)
                continue;
            Token result = token(Kind::Text);
            result.byte = static_cast<unsigned char>(c);
            return result;
        }
    }
    return token(Kind::End);
}

bool RtfTokenizer::restHasContent() const {
    return std::any_of(m_data.begin() + m_position, m_data.end(), [](char c) {
        return c != ' ' && c != '\r' && c != '\n' && c != '\t' && c != '\0';
    });
}

RtfTokenizer::Token RtfTokenizer::controlWord() {
    if (m_position >= m_data.size())
        return token(Kind::End);
    const char first = m_data[m_position];
    if (!isLetter(first)) {
        ++m_position;
        if (first == '\r' || first == '\n')
            return token(Kind::ControlWord, "par");
        // \' takes exactly two hex digits; on failure nothing past the quote is consumed, so
        // "\'4g" gives BadHexByte, then '4' and 'g' as text.
        if (first == '\'') {
            const int high = m_position < m_data.size() ? hexValue(m_data[m_position]) : -1;
            const int low = m_position + 1 < m_data.size() ? hexValue(m_data[m_position + 1]) : -1;
            if (high < 0 || low < 0)
                return token(Kind::BadHexByte);
            m_position += 2;
            Token result = token(Kind::HexByte);
            result.byte = static_cast<unsigned char>(high * 16 + low);
            return result;
        }
        Token result = token(Kind::ControlSymbol);
        result.symbol = first;
        return result;
    }
    const qsizetype start = m_position;
    while (m_position < m_data.size() && isLetter(m_data[m_position]))
        ++m_position;
    Token result = token(Kind::ControlWord, m_data.sliced(start, m_position - start));
    // A hyphen starts a parameter only before a digit: in "\li-x" the word is li without a
    // parameter, and the hyphen comes back as text.
    const bool negative = m_position + 1 < m_data.size() && m_data[m_position] == '-' &&
                          isDigit(m_data[m_position + 1]);
    if (negative)
        ++m_position;
    if (m_position < m_data.size() && isDigit(m_data[m_position])) {
        // Parsed in 64 bits and clamped, so a parameter with many digits cannot overflow.
        constexpr qint64 limit = std::numeric_limits<int>::max();
        qint64 value = 0;
        while (m_position < m_data.size() && isDigit(m_data[m_position])) {
            // Capping at limit + 1 keeps the product in range and lets a negative parameter reach
            // INT_MIN exactly: "\li-99999999999" gives -2147483648 and "\fs99999999999" gives
            // 2147483647.
            value = std::min(value * 10 + (m_data[m_position] - '0'), limit + 1);
            ++m_position;
        }
        result.hasParameter = true;
        result.parameter = static_cast<int>(negative ? -value : std::min(value, limit));
    }
    // One space after a word is its delimiter; any further spaces are text.
    if (m_position < m_data.size() && m_data[m_position] == ' ')
        ++m_position;
    if (result.word == "bin" && result.hasParameter) {
        // The skip is cut to the bytes left, and a negative count skips nothing; \bin without a
        // parameter stays an ordinary ControlWord.
        const qint64 skip = std::clamp<qint64>(result.parameter, 0, m_data.size() - m_position);
        m_position += skip;
        return token(Kind::Binary);
    }
    return result;
}

} // namespace orvella
