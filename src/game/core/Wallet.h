#pragma once

#include <functional>
#include <optional>

#include "platform/PreferenceStore.h"

namespace gatehold {

// Every change of the diamond balance, each with what it buys or comes with as one transaction
// of the player record: a kill leaves the record before the change or after it, never between.
// The balance stops at the 32-bit limits instead of overflowing.
class Wallet {
 public:
  // What a change writes beside the balance, in the same transaction.
  using Goods = std::function<void(engine::PreferenceTransaction&)>;

  explicit Wallet(engine::PreferenceStore& record) : record_(record) {}

  int Balance() const;

  // Takes `price` from the stored balance and writes `goods`, when the balance covers the price;
  // returns the balance left, or nullopt (nothing written) when it does not.
  std::optional<int> Pay(int price, const Goods& goods);
  // Adds `diamonds` to the stored balance, with `also` beside it; returns the new balance.
  int Earn(int diamonds, const Goods& also = {});
  // Puts `balance` in place of the stored one, with `also` beside it (a restored record).
  void Replace(int balance, const Goods& also);

 private:
  engine::PreferenceStore& record_;
};

}  // namespace gatehold
