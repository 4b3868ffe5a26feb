/*
 * Holds no balance of its own: each call reads the stored coins, and changes go back through
 * SetBalance, which does not call the store's Save.
 */
#include "state/Wallet.h"

#include "platform/prefs/PreferenceStore.h"
#include "state/Numbers.h"
#include "state/PrefKeys.h"

int Wallet::balance() const { return prefs.GetInt(PrefKeys::coins); }

bool Wallet::CanPay(int price) const { return price <= balance(); }

bool Wallet::CanPay(float price) const { return price <= static_cast<float>(balance()); }

void Wallet::Pay(int price) { SetBalance(ClampToInt(static_cast<long long>(balance()) - price)); }

// The remainder is cut to whole coins: 10 minus 2.5 leaves 7.
void Wallet::Pay(float price) { SetBalance(TruncateToInt(static_cast<float>(balance()) - price)); }

void Wallet::Earn(long long coins) { SetBalance(ClampToInt(balance() + coins)); }

void Wallet::SetBalance(int coins) { prefs.SetInt(PrefKeys::coins, coins); }
