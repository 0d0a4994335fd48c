#pragma once

#include <QString>
#include <QStringView>
#include <utility>

namespace orvella {

// A failure on its way to becoming a Result of any kind: `return Failure{message};`.
struct Failure {
    QString message;
};

// The outcome of something that can fail: a value, or a message for the operator that says why
// there is none.
//
// Which messages name the file: a function told the file's path (or the name to call its data
// by) words the whole message, naming the file the way fileMessage does, so its caller shows the
// message as it stands; a function given only bytes, a device or a picture in memory gives the
// reason alone, and its caller, which knows where they came from, names the file with nameFile.
//
// A failure holds an empty value, or a stand-in the function chose to leave (the defaults, for a
// settings file that cannot be read).
template <typename T> class [[nodiscard]] Result {
public:
    Result() = default;
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_message(std::move(failure.message)) {}
    Result(T standIn, Failure failure)
        : m_value(std::move(standIn)), m_message(std::move(failure.message)) {}

    bool ok() const { return m_message.isEmpty(); }
    const QString& message() const { return m_message; }
    const T& value() const& { return m_value; }
    T& value() & { return m_value; }
    T&& value() && { return std::move(m_value); }

    // Rewords a failure's reason as the message that names the file.
    Result& nameFile(QStringView failed, const QString& path);

private:
    T m_value{};
    QString m_message;
};

// An outcome without a value: success, or the message.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_message(std::move(failure.message)) {}

    bool ok() const { return m_message.isEmpty(); }
    const QString& message() const { return m_message; }

    Result& nameFile(QStringView failed, const QString& path);

private:
    QString m_message;
};

// `Cannot read picture "/a/b.png". The file does not exist.`: what failed, the file with the
// system's separators, and the reason.
QString fileMessage(QStringView failed, const QString& path, const QString& reason);

template <typename T> Result<T>& Result<T>::nameFile(QStringView failed, const QString& path) {
    if (!ok())
        m_message = fileMessage(failed, path, m_message);
    return *this;
}

inline Result<void>& Result<void>::nameFile(QStringView failed, const QString& path) {
    if (!ok())
        m_message = fileMessage(failed, path, m_message);
    return *this;
}

} // namespace orvella
