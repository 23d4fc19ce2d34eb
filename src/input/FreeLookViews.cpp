/*
 * Each take returns a flag of the shared game state and clears it in the same call, so a raised
 * request is answered true only once.
 */
#include "input/FreeLookViews.h"

#include <utility>

#include "state/TrelmManager.h"

namespace trelm {

bool FreeLookViews::takeTyreView() { return std::exchange(TrelmManager::Instance(engine()).fromTyre, false); }

bool FreeLookViews::takePaintView() { return std::exchange(TrelmManager::Instance(engine()).fromPaint, false); }

bool FreeLookViews::takeTyreTilt() { return std::exchange(TrelmManager::Instance(engine()).fromTyreRot, false); }

bool FreeLookViews::takePaintTilt() { return std::exchange(TrelmManager::Instance(engine()).fromPaintRot, false); }

}
