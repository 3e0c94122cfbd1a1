#pragma once
// Episode-level bundle operations: naming an episode's bundle, telling whether it can be had
// without a download, and fetching the next episodes ahead of time.
#include "game/lobby/bundles/asset_bundle_loader.h"
