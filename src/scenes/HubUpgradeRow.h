#pragma once

#include "scenes/UiTree.h"

struct UpgradeRow;

// The start panel's row of upgrade buttons: each with its title, its level, its price in coins or
// the advert mark, and the tag of an offer's bonus of its kind.
namespace HubScreens {

UiNode UpgradeButton(const UpgradeRow& upgrade);

}  // namespace HubScreens
