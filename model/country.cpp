// The game object's questions about the camps (participation, alliance, peace) and their money and fuel.
#include "model/country.h"

#include <algorithm>
#include <limits>

#include "model/game_state.h"
#include "model/turns/game_progress.h"
#include "model/ui/screen_port.h"

namespace {

bool IsCountryWithRecord(int country) { return country >= 0 && country < kCountryCount; }

bool HasCountryBit(std::uint8_t mask, int country) {
  return IsCountryWithRecord(country) && (mask & (1u << country)) != 0;
}

// A stock of money or fuel after a change, with its running total.
struct Stock {
  std::int32_t amount;
  std::uint64_t total;
};

// Takes up to amount from the stock, never below 0; a stock at or below 0 gives nothing, and
// nothing is taken for an amount at or below 0. The total grows by what was taken.
Stock Take(std::int32_t stock, std::uint64_t spent, std::int32_t amount) {
  std::int32_t taken = amount <= 0 || stock <= 0 ? 0 : std::min(amount, stock);
  return {stock - taken, spent + static_cast<std::uint64_t>(taken)};
}

// Adds amount to the stock, held at the cap (so a stock above the cap falls to it). The total
// follows the change, down as well as up, but never below 0.
Stock Add(std::int32_t stock, std::uint64_t earned, std::int32_t amount, std::int32_t cap) {
  std::int64_t sum = std::min<std::int64_t>(static_cast<std::int64_t>(stock) + amount, cap);
  sum = std::max<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min());
  std::int64_t change = sum - stock;
  if (change >= 0) {
    earned += static_cast<std::uint64_t>(change);
  } else {
    earned -= std::min(earned, static_cast<std::uint64_t>(-change));
  }
  return {static_cast<std::int32_t>(sum), earned};
}

}  // namespace

KWTCCountry* KWTCGameState::FindCountry(int country) {
  return IsCountryWithRecord(country) ? &countries[country] : nullptr;
}

const KWTCCountry* KWTCGameState::FindCountry(int country) const {
  return IsCountryWithRecord(country) ? &countries[country] : nullptr;
}

bool KWTCGameState::IsUserCountry(int country) const {
  return IsCountryWithRecord(country) && countries[country].participation == kCountryUserPlayed;
}

bool KWTCGameState::IsHumanCountry(int country) const { return IsUserCountry(country); }

std::uint8_t KWTCGameState::GetAllianceMask(int country) const {
  return IsCountryWithRecord(country) ? countries[country].allianceMask : 0;
}

bool KWTCGameState::IsAllied(int a, int b) const { return a == b || HasCountryBit(GetAllianceMask(a), b); }

bool KWTCGameState::HasPeacePact(int a, int b) const {
  return IsCountryWithRecord(a) && HasCountryBit(countries[a].peaceMask, b);
}

bool KWTCGameState::IsHostile(int a, int b) const { return !IsAllied(a, b) && !HasPeacePact(a, b); }

int KWTCGameState::GetTroopLimit(int country) const {
  return IsCountryWithRecord(country) ? countries[country].troopLimit : kDefaultTroopLimit;
}

std::int32_t KWTCGameState::SpendMoney(int country, std::int32_t amount) {
  KWTCCountry& record = GetCountry(country);
  const std::int32_t before = record.money;
  Stock after = Take(record.money, record.moneySpent, amount);
  record.money = after.amount;
  record.moneySpent = after.total;
  // The user's country, spending in its own turn, hears when its money falls to the alarm.
  if (options.playMoneyAlarm != 0 && progress != nullptr && progress->currentCountry == country &&
      CrossesMoneyAlarm(before, record.money, options.moneyAlarm) && IsUserCountry(country)) {
    if (KWTCScreenPort* port = GetScreenPort()) port->PlaySound(kSoundMoneyAlarm);
  }
  return record.money;
}

std::int32_t KWTCGameState::AddMoney(int country, std::int32_t amount) {
  KWTCCountry& record = GetCountry(country);
  Stock after = Add(record.money, record.moneyEarned, amount, record.moneyCap);
  record.money = after.amount;
  record.moneyEarned = after.total;
  return record.money;
}

std::int32_t KWTCGameState::SpendFuel(int country, std::int32_t amount) {
  KWTCCountry& record = GetCountry(country);
  Stock after = Take(record.fuel, record.fuelSpent, amount);
  record.fuel = after.amount;
  record.fuelSpent = after.total;
  return record.fuel;
}

std::int32_t KWTCGameState::AddFuel(int country, std::int32_t amount) {
  KWTCCountry& record = GetCountry(country);
  Stock after = Add(record.fuel, record.fuelEarned, amount, record.fuelCap);
  record.fuel = after.amount;
  record.fuelEarned = after.total;
  return record.fuel;
}
