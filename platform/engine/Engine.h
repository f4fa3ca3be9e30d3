#pragma once

// The engine layer in one include.
#include "platform/engine/Application.h"
#include "platform/engine/Calendar.h"
#include "platform/engine/Event.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RenderSettings.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/StoredSettings.h"
#include "platform/engine/Time.h"
