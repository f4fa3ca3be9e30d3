/*
 * Stores what the fighter exceptions have in common; message and inner exception are moved in, so
 * the object owns them.
 */
#include "game/content/CharacterExceptions.h"

CharacterIdException::CharacterIdException(std::string message, std::exception_ptr inner,
                                           int characterId)
    : message_(std::move(message)), inner_(std::move(inner)), characterId_(characterId) {}

std::string CharacterIdException::DefaultText(const char* type) {
    return std::string("Exception of type '") + type + "' was thrown.";
}
