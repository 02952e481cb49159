#pragma once

#include "game/core/finish_level.h"
#include "game/core/record_events.h"
#include "game/core/start_level.h"

namespace Korvo {

// The classes through which the level records travel: event_StartLevel is a StartLevelGameEvent,
// event_FinishLevel a FinishLevelGameEvent.
using StartLevelGameEvent = RecordEvents<StartLevel>::GameEvent;
using StartLevelGameEventListener = RecordEvents<StartLevel>::GameEventListener;
using StartLevelCallback = RecordEvents<StartLevel>::Callback;
using StartLevelEvent = RecordEvents<StartLevel>::Event;
using StartLevelVariable = RecordEvents<StartLevel>::Variable;
using StartLevelReference = RecordEvents<StartLevel>::Reference;

using FinishLevelGameEvent = RecordEvents<FinishLevel>::GameEvent;
using FinishLevelGameEventListener = RecordEvents<FinishLevel>::GameEventListener;
using FinishLevelCallback = RecordEvents<FinishLevel>::Callback;
using FinishLevelEvent = RecordEvents<FinishLevel>::Event;
using FinishLevelVariable = RecordEvents<FinishLevel>::Variable;
using FinishLevelReference = RecordEvents<FinishLevel>::Reference;

}  // namespace Korvo
