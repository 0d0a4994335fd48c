#pragma once

#include <QByteArrayView>

namespace orvella {

// Splits rich text into its tokens. Raw CR and LF are dropped, a raw tab reads as \tab, a
// backslash before a line end as \par, and \binN skips its N raw bytes (which may hold braces)
// here, so the reader never sees them.
class RtfTokenizer {
public:
    enum class Kind {
        End,
        GroupOpen,
        GroupClose,
        ControlWord,   // word, and parameter when hasParameter
        ControlSymbol, // symbol: the character after the backslash
        HexByte,       // byte: from \'hh
        BadHexByte,    // \' without two hex digits; the characters after it are read as text
        Binary,        // a \binN block, already skipped
        Text,          // byte: one byte of text
    };
    struct Token {
        Kind kind = Kind::End;
        QByteArrayView word;
        bool hasParameter = false;
        int parameter = 0;
        char symbol = 0;
        unsigned char byte = 0;
    };

    explicit RtfTokenizer(QByteArrayView data) : m_data(data) {}

    Token next();
    // Whatever follows the current position holds more than blanks and line ends.
    bool restHasContent() const;

private:
    Token controlWord();

    QByteArrayView m_data;
    qsizetype m_position = 0;
};

} // namespace orvella
