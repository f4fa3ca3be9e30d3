/*
 * Gives the fighter exceptions one base that holds the message, an optional inner exception and
 * the identifier. The derived kinds add no state; their constructors only fill in whichever of the
 * three the caller left out. Catching the base therefore handles both kinds.
 */
#pragma once

#include <exception>
#include <string>
#include <utility>

// An exception that names a fighter identifier; each kind's default text carries its own name.
class CharacterIdException : public std::exception {
public:
    int CharacterId() const { return characterId_; }
    std::exception_ptr InnerException() const { return inner_; }
    // The pointer refers to the stored message and is valid only while the exception lives.
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    // Protected, so code outside can raise only a derived kind.
    CharacterIdException(std::string message, std::exception_ptr inner, int characterId);
    // "Exception of type '<type>' was thrown."
    static std::string DefaultText(const char* type);

private:
    std::string message_;
    // Null when no inner exception was given.
    std::exception_ptr inner_;
    // 0 also stands for "not given", so a handler cannot tell it from a real identifier 0.
    int characterId_ = 0;
};

// A fighter identifier that the catalogue does not hold: a programming fault.
class NonExistingCharacterException : public CharacterIdException {
public:
    // Delegates to the identifier constructor, so the default text is built in one place.
    NonExistingCharacterException() : NonExistingCharacterException(0) {}
    explicit NonExistingCharacterException(int characterId)
        : CharacterIdException(DefaultText("NonExistingCharacterException"), nullptr, characterId) {
    }
    // A custom message replaces the default text entirely; the identifier is not worked into it.
    explicit NonExistingCharacterException(std::string message)
        : CharacterIdException(std::move(message), nullptr, 0) {}
    NonExistingCharacterException(std::string message, int characterId)
        : CharacterIdException(std::move(message), nullptr, characterId) {}
    NonExistingCharacterException(std::string message, std::exception_ptr inner)
        : CharacterIdException(std::move(message), std::move(inner), 0) {}
    NonExistingCharacterException(std::string message, std::exception_ptr inner, int characterId)
        : CharacterIdException(std::move(message), std::move(inner), characterId) {}
};

// The same shape; nothing raises it.
class MissingCharacterException : public CharacterIdException {
public:
    // Follows the same delegation, with this kind's own name in the text.
    MissingCharacterException() : MissingCharacterException(0) {}
    explicit MissingCharacterException(int characterId)
        : CharacterIdException(DefaultText("MissingCharacterException"), nullptr, characterId) {}
    explicit MissingCharacterException(std::string message)
        : CharacterIdException(std::move(message), nullptr, 0) {}
    MissingCharacterException(std::string message, int characterId)
        : CharacterIdException(std::move(message), nullptr, characterId) {}
    MissingCharacterException(std::string message, std::exception_ptr inner)
        : CharacterIdException(std::move(message), std::move(inner), 0) {}
    MissingCharacterException(std::string message, std::exception_ptr inner, int characterId)
        : CharacterIdException(std::move(message), std::move(inner), characterId) {}
};
