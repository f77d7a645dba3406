/*
 * Reads and changes the number stored under keys::kDiamonds. Each change runs inside one Transact
 * call, whose lambda writes the balance first and then lets the caller's function add its own
 * writes.
 */
#include "game/core/Wallet.h"

#include "game/core/PlayerRecord.h"
#include "platform/Log.h"

namespace gatehold {

int Wallet::Balance() const {
  return record_.GetInt(keys::kDiamonds);
}

std::optional<int> Wallet::Pay(int price, const Goods& goods) {
  // A negative price would pass the balance check and add diamonds: with 10 stored, a price of -5
  // would leave 15.
  if (price < 0) {
    engine::log::Warning("Refused a purchase at a price of {} diamonds", price);
    return std::nullopt;
  }
  int left = 0;
  bool paid = record_.Transact([&](engine::PreferenceTransaction& transaction) {
    // Read inside the transaction, so that the check and the write work from the same balance.
    int balance = transaction.GetInt(keys::kDiamonds);
    if (balance < price) return false;
    left = balance - price;
    transaction.SetInt(keys::kDiamonds, left);
    if (goods) goods(transaction);
    return true;
  });
  if (!paid) return std::nullopt;
  return left;
}

int Wallet::Earn(int diamonds, const Goods& also) {
  int balance = 0;
  record_.Transact([&](engine::PreferenceTransaction& transaction) {
    balance = transaction.AddInt(keys::kDiamonds, diamonds);
    if (also) also(transaction);
    return true;
  });
  return balance;
}

void Wallet::Replace(int balance, const Goods& also) {
  record_.Transact([&](engine::PreferenceTransaction& transaction) {
    transaction.SetInt(keys::kDiamonds, balance);
    if (also) also(transaction);
    return true;
  });
}

}  // namespace gatehold
