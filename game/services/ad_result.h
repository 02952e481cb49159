#pragma once

#include <string>

#include "game/core/record_events.h"

namespace Korvo::Ads {

// What an ad event reports: the format, unit and network, and the placement, revenue or error
// where the event has one.
struct AdResult {
  std::string adUnitId;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  float revenue = 0.0f;
  std::string errorCode;
  std::string errorMessage;
};

// The classes through which ad results travel (e_AppOpen_LoadSuccess is an AdResultGameEvent).
using AdResultGameEvent = RecordEvents<AdResult>::GameEvent;
using AdResultGameEventListener = RecordEvents<AdResult>::GameEventListener;
using AdResultCallback = RecordEvents<AdResult>::Callback;
using AdResultEvent = RecordEvents<AdResult>::Event;
using AdResultVariable = RecordEvents<AdResult>::Variable;
using AdResultReference = RecordEvents<AdResult>::Reference;

}  // namespace Korvo::Ads
