#include "game/content/CharacterExceptions.h"

#include <utility>

namespace {
// The text an exception has when it is given none.
std::string DefaultText(const char* type) {
    return std::string("Exception of type '") + type + "' was thrown.";
}
}  // namespace

NonExistingCharacterException::NonExistingCharacterException()
    : message_(DefaultText("NonExistingCharacterException")) {}
NonExistingCharacterException::NonExistingCharacterException(int characterId)
    : message_(DefaultText("NonExistingCharacterException")), characterId_(characterId) {}
NonExistingCharacterException::NonExistingCharacterException(std::string message)
    : message_(std::move(message)) {}
NonExistingCharacterException::NonExistingCharacterException(std::string message, int characterId)
    : message_(std::move(message)), characterId_(characterId) {}
NonExistingCharacterException::NonExistingCharacterException(std::string message,
                                                             std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}
NonExistingCharacterException::NonExistingCharacterException(std::string message,
                                                             std::exception_ptr inner,
                                                             int characterId)
    : message_(std::move(message)), inner_(std::move(inner)), characterId_(characterId) {}

MissingCharacterException::MissingCharacterException()
    : message_(DefaultText("MissingCharacterException")) {}
MissingCharacterException::MissingCharacterException(int characterId)
    : message_(DefaultText("MissingCharacterException")), characterId_(characterId) {}
MissingCharacterException::MissingCharacterException(std::string message)
    : message_(std::move(message)) {}
MissingCharacterException::MissingCharacterException(std::string message, int characterId)
    : message_(std::move(message)), characterId_(characterId) {}
MissingCharacterException::MissingCharacterException(std::string message, std::exception_ptr inner)
    : message_(std::move(message)), inner_(std::move(inner)) {}
MissingCharacterException::MissingCharacterException(std::string message, std::exception_ptr inner,
                                                     int characterId)
    : message_(std::move(message)), inner_(std::move(inner)), characterId_(characterId) {}
