#include "game/story/StoryChapterSceneManager.h"
