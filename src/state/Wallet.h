#pragma once

class PreferenceStore;

// The player's coins: the one reader and writer of the balance in the saved state. Every change
// holds at the ends of the int range instead of wrapping. Writes stay in memory until the caller
// saves the store, so a purchase and what it bought reach the disk together.
class Wallet {
public:
    explicit Wallet(PreferenceStore& prefs) : prefs(prefs) {}

    int balance() const;
    bool CanPay(int price) const;
    // An upgrade's price is a float, compared unrounded with the balance as a float.
    bool CanPay(float price) const;
    // The caller has asked CanPay first.
    void Pay(int price);
    // The balance as a float less the price, cut to a whole number of coins.
    void Pay(float price);
    void Earn(long long coins);

private:
    void SetBalance(int coins);

    PreferenceStore& prefs;
};
