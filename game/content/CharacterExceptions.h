#pragma once

#include <exception>
#include <string>

// A fighter identifier that the catalogue does not hold: a programming fault.
class NonExistingCharacterException : public std::exception {
public:
    NonExistingCharacterException();
    explicit NonExistingCharacterException(int characterId);
    explicit NonExistingCharacterException(std::string message);
    NonExistingCharacterException(std::string message, int characterId);
    NonExistingCharacterException(std::string message, std::exception_ptr inner);
    NonExistingCharacterException(std::string message, std::exception_ptr inner, int characterId);

    int CharacterId() const { return characterId_; }
    std::exception_ptr InnerException() const { return inner_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::exception_ptr inner_;
    int characterId_ = 0;
};

// The same shape; nothing raises it.
class MissingCharacterException : public std::exception {
public:
    MissingCharacterException();
    explicit MissingCharacterException(int characterId);
    explicit MissingCharacterException(std::string message);
    MissingCharacterException(std::string message, int characterId);
    MissingCharacterException(std::string message, std::exception_ptr inner);
    MissingCharacterException(std::string message, std::exception_ptr inner, int characterId);

    int CharacterId() const { return characterId_; }
    std::exception_ptr InnerException() const { return inner_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
    std::exception_ptr inner_;
    int characterId_ = 0;
};
