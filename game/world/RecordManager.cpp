/*
 * Loads one float preference into `RecordMaximo` at start, 0 when absent.
 */
#include "game/world/RecordManager.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

PJ_REGISTER_COMPONENT(RecordManager)

void RecordManager::start() { RecordMaximo = eng::platform().prefs->GetFloat("Record Maximo", 0); }
