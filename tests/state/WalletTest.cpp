/*
 * Checks paying and earning on a wallet over the stored coin balance, at the edges of int and
 * float precision.
 */
#include <gtest/gtest.h>

#include <climits>

#include "state/PrefKeys.h"
#include "state/Wallet.h"
#include "support/ScratchStore.h"

class WalletTest : public ::testing::Test {
protected:
    // Stores the balance before the wallet is made, so the wallet starts from it.
    Wallet WithBalance(int coins) {
        store->SetInt(PrefKeys::coins, coins);
        return Wallet(*store);
    }
    ScratchStore store;
};

TEST_F(WalletTest, PaysExactlyWhatItHoldsAndRefusesACoinMore) {
    Wallet wallet = WithBalance(80);
    EXPECT_TRUE(wallet.CanPay(80));
    EXPECT_FALSE(wallet.CanPay(81));
    wallet.Pay(80);
    EXPECT_EQ(wallet.balance(), 0);
    EXPECT_EQ(store->GetInt(PrefKeys::coins), 0);
}

// Single precision on purpose: the balance as a float, less the unrounded price, cut.
TEST_F(WalletTest, AFloatPriceIsComparedAndPaidInSinglePrecision) {
    Wallet wallet = WithBalance(16777217);  // one past what a float holds exactly
    // Both sides round to 16777216.f, so they compare equal.
    EXPECT_TRUE(wallet.CanPay(16777217.f));
    wallet.Pay(1.f);
    EXPECT_EQ(wallet.balance(), 16777215) << "16777217 reads as 16777216.f";
    EXPECT_FALSE(WithBalance(99).CanPay(99.5f));
}

TEST_F(WalletTest, EarningsHoldAtTheTopOfTheIntRange) {
    Wallet wallet = WithBalance(INT_MAX - 1);
    // 2^40 does not fit an int, so the amount must stay 64 bits wide until the sum is clamped.
    wallet.Earn(1LL << 40);
    EXPECT_EQ(wallet.balance(), INT_MAX);
    EXPECT_EQ(store.Reopen()->GetInt(PrefKeys::coins), 0) << "the caller saves";
}
