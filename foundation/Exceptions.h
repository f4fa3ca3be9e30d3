#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Extensions {

// The library's errors for programming faults: bad arguments and calls made in the wrong state.
// Each carries its message and, where one argument is to blame, that argument's name.
class ArgumentException : public std::exception {
public:
    explicit ArgumentException(std::string message, std::string paramName = {})
        : message_(std::move(message)), paramName_(std::move(paramName)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName,
                                   std::string message = "The value is missing.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName,
                                         std::string message = "The argument is out of range.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
};

class InvalidOperationException : public std::exception {
public:
    explicit InvalidOperationException(std::string message, std::string paramName = {})
        : message_(std::move(message)), paramName_(std::move(paramName)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    const std::string& ParamName() const { return paramName_; }

private:
    std::string message_;
    std::string paramName_;
};

// An index beyond the bounds of an array.
class IndexOutOfRangeException : public std::exception {
public:
    explicit IndexOutOfRangeException(std::string message = "The index is outside the array.")
        : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// An operation the library declares but does not carry out.
class NotImplementedException : public std::exception {
public:
    explicit NotImplementedException(std::string message = "The operation is not implemented.")
        : message_(std::move(message)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

}  // namespace Extensions
