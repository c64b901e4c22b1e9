/*
 * Collects the least and greatest width and the percentage of each column, then turns them into
 * pixel widths for a given room. AddCell and AddFixedCell raise the measures; SumTotals must run
 * after them and before SpreadBetweenMinAndMax or DistributeFree, which rely on the totals.
 * DistributeFree lets a table stay narrower than the room, while DistributeToWidth aims at its
 * full width and changes only widths. Percentages count in thousandths, so 250 is a quarter of the
 * room.
 */
#include "tables/ColumnWidths.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/core/Geometry.h"

namespace tables {

namespace {

using plat::MulDiv;

// Half the int range, so that adding or subtracting two results cannot overflow an int.
int Saturate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min() / 2,
                                              std::numeric_limits<int>::max() / 2));
}

// Slots [c, c + span) clipped to the arrays.
int SpanEnd(int c, int span) { return std::min(c + span, kMaxColumns + 1); }

// A pass bound for the percentage fitting: every pass lowers a positive
// percentage, so it ends long before this; the bound only guards against a
// mistake turning into a hang.
constexpr int kMaxFittingPasses = 4000;

}  // namespace

void ColumnMeasure::SumTotals(int count) {
  int64_t lo = 0, hi = 0;
  for (int c = 0; c < count; ++c) {
    lo += Mins[static_cast<size_t>(c)];
    hi += Maxs[static_cast<size_t>(c)];
  }
  TotalMin = Saturate(lo);
  TotalMax = Saturate(hi);
}

// A cell over one column just raises that column. A wider cell compares its needs with the sums of
// the columns it covers; if it or any of them has a percentage, the percentages guide the sharing,
// else the widths gathered so far do, so the order of cells matters.
void AddCell(ColumnMeasure& m, ColumnArray& percents, int c, int span, int cellMin, int cellMax,
             int p) {
  auto& mins = m.Mins;
  auto& maxs = m.Maxs;
  if (span <= 1) {
    maxs[c] = std::max(maxs[c], cellMax);
    mins[c] = std::max(mins[c], cellMin);
    percents[c] = std::max(percents[c], p);
    return;
  }
  int end = SpanEnd(c, span);
  int64_t sumMax = 0, sumMin = 0;
  int pctSum = 0, zeros = 0;
  for (int k = c; k < end; ++k) {
    sumMax += maxs[k];
    sumMin += mins[k];
    if (percents[k] > 0) pctSum += percents[k];
    if (percents[k] == 0) ++zeros;
  }
  int dMin = Saturate(cellMin - sumMin);
  int dMax = Saturate(cellMax - sumMax);
  if (p > 0 || pctSum > 0) {
    // With p 500 over percentages 200, 0 and 0, each zero column gets (500 - 200) / 2 = 150.
    int share = zeros > 0 ? std::max(0, (p - pctSum) / zeros) : 0;
    int pctTotal = std::max(pctSum, p);
    if (zeros == 0 && p > pctSum) {
      for (int k = c; k < end; ++k) percents[k] = MulDiv(percents[k], p, pctSum);
    } else if (share > 0) {
      for (int k = c; k < end; ++k)
        if (percents[k] == 0) percents[k] = share;
    }
    if (dMin > 0) {
      if (zeros > 0) {
        int64_t s = 0;
        int free = 0;
        for (int k = c; k < end; ++k)
          if (percents[k] == 0) {
            s += maxs[k];
            ++free;
          }
        // Slots with no maximum at all share the excess evenly (a
        // proportion of nothing would be undefined).
        for (int k = c; k < end; ++k)
          if (percents[k] == 0) mins[k] += s > 0 ? MulDiv(dMin, maxs[k], Saturate(s)) : dMin / free;
      } else {
        // Every column has a percentage here: with p no more than 300, a cellMin of 90 over 100
        // and 200 asks for at least 30 and 60.
        for (int k = c; k < end; ++k)
          mins[k] = std::max(mins[k], MulDiv(cellMin, percents[k], pctTotal));
      }
    }
    if (dMax > 0) {
      if (zeros > 0) {
        for (int k = c; k < end; ++k)
          if (percents[k] == 0) maxs[k] += dMax / zeros;
      } else {
        for (int k = c; k < end; ++k)
          maxs[k] = std::max(maxs[k], MulDiv(cellMax, percents[k], pctTotal));
      }
    }
    return;
  }
  // A cellMin of 100 over minimums 20 and 30 makes them 40 and 60. sumMin was taken before the
  // loop, so changed columns do not shift the shares.
  if (dMin > 0)
    for (int k = c; k < end; ++k)
      mins[k] = sumMin == 0 ? cellMin / span : MulDiv(cellMin, mins[k], Saturate(sumMin));
  if (dMax > 0)
    for (int k = c; k < end; ++k)
      maxs[k] = sumMax == 0 ? cellMax / span : MulDiv(cellMax, maxs[k], Saturate(sumMax));
}

void AddFixedCell(ColumnMeasure& m, int c, int span, int cellMin, int cellMax) {
  auto& mins = m.Mins;
  auto& maxs = m.Maxs;
  if (span <= 1) {
    mins[c] = std::max(mins[c], cellMin);
    maxs[c] = std::max(maxs[c], cellMax);
    return;
  }
  int end = SpanEnd(c, span);
  auto raise = [&](ColumnArray& values, int want) {
    int64_t sum = 0;
    for (int k = c; k < end; ++k) sum += values[k];
    if (sum >= want) return;
    if (sum > 0) {
      int s = Saturate(sum), extra = Saturate(want - sum);
      for (int k = c; k < end; ++k) values[k] += MulDiv(values[k], extra, s);
    } else {
      // With nothing to share by, the first column takes the whole width.
      values[c] = want;
    }
  };
  raise(mins, cellMin);
  raise(maxs, cellMax);
}

void SpreadBetweenMinAndMax(const ColumnMeasure& m, int count, int room, ColumnArray& widths) {
  for (int c = 0; c < count; ++c) {
    if (m.TotalMin >= room) {
      widths[c] = m.Mins[c];
    } else if (m.TotalMax <= room || m.TotalMax == m.TotalMin) {
      widths[c] = m.Maxs[c];
    } else {
      // With totals 100 and 300 and a room of 200, a column from 20 to 100 gets 20 + 80 * 100 /
      // 200 = 60.
      widths[c] =
          m.Mins[c] + MulDiv(m.Maxs[c] - m.Mins[c], room - m.TotalMin, m.TotalMax - m.TotalMin);
    }
  }
}

void DistributeFree(ColumnMeasure& m, ColumnArray& percents, int count, int room,
                    ColumnArray& widths) {
  auto& mins = m.Mins;
  auto& maxs = m.Maxs;
  int64_t pctSum = 0;
  for (int c = 0; c < count; ++c) pctSum += percents[c];
  if (pctSum > 0 && pctSum <= 1000) {
    int64_t otherMax = 0;
    int need = 0;
    for (int c = 0; c < count; ++c) {
      // The table width at which this share holds the column's maximum: 100 at 250 needs 400.
      if (percents[c] > 0)
        need = std::max(need, MulDiv(maxs[c], 1000, percents[c]));
      else
        otherMax += maxs[c];
    }
    int other = Saturate(otherMax);
    int pct = static_cast<int>(pctSum);
    // The columns without a percentage must fit in what is left: 150 beside 250 needs 200. A sum
    // of 1000 leaves nothing and would divide by zero, so it is handled apart.
    int rest = pct < 1000 ? MulDiv(other, 1000, 1000 - pct) : other > 0 ? 30000 : 0;
    int want = std::max(need, rest);
    if (want <= room) {
      int share = MulDiv(want, 1000 - pct, 1000);
      for (int c = 0; c < count; ++c)
        widths[c] = percents[c] > 0 ? MulDiv(want, percents[c], 1000)
                    : other > 0     ? MulDiv(maxs[c], share, other)
                                    : 0;
      return;
    }
    // Too wide for the room: columns whose minimum does not fit their share
    // give it up, the others are scaled down until they fit.
    for (int pass = 0; pass < kMaxFittingPasses; ++pass) {
      int64_t pctPix = 0, others = 0;
      bool kept = false;
      for (int c = 0; c < count; ++c) {
        if (percents[c] > 0) {
          int q = MulDiv(room, percents[c], 1000) - 1;
          if (mins[c] > q) {
            percents[c] = 0;
            others += mins[c];
          } else {
            pctPix += q;
            kept = true;
          }
        } else {
          percents[c] = 0;
          others += mins[c];
        }
      }
      if (!kept) break;
      if (pctPix + others <= room) {
        // Equal minimum and maximum pin the column in SpreadBetweenMinAndMax; the totals must be
        // summed again to match.
        for (int c = 0; c < count; ++c)
          if (percents[c] > 0) mins[c] = maxs[c] = MulDiv(room, percents[c], 1000);
        m.SumTotals(count);
        break;
      }
      // Room 400, one percentage of 500 (199 pixels) and others of 250 give 500 * 150 / 199 = 376,
      // which fits on the next pass.
      for (int c = 0; c < count; ++c)
        if (percents[c] > 0) percents[c] = static_cast<int>(percents[c] * (room - others) / pctPix);
    }
  }
  SpreadBetweenMinAndMax(m, count, room, widths);
}

void DistributeToWidth(const ColumnMeasure& m, const ColumnArray& percents, int count, int room,
                       ColumnArray& widths) {
  const auto& mins = m.Mins;
  const auto& maxs = m.Maxs;
  // Held columns sit at their minimum and take no part in later sharing by percentage; pctTotal
  // counts only the others.
  std::array<bool, kMaxColumns + 1> held{};
  int pctTotal = 0, free = 0;
  int64_t sum = 0, slack = 0;
  for (int c = 0; c < count; ++c) {
    if (percents[c] > 0) {
      int q = MulDiv(room, percents[c], 1000);
      if (q > mins[c]) {
        widths[c] = q;
        pctTotal += percents[c];
      } else {
        widths[c] = mins[c];
        held[c] = true;
      }
    } else {
      widths[c] = mins[c];
      ++free;
      slack += maxs[c] - mins[c];
    }
    sum += widths[c];
  }
  int d = Saturate(sum - room);
  if (d < 0) {
    int extra = -d;
    if (free > 0) {
      // Extra room follows the stretch only up to about twice the slack: with slack 60, an extra
      // of 100 does, while 200 is split evenly.
      bool byStretch = slack > 0 && extra / 2 <= slack;
      for (int c = 0; c < count; ++c)
        if (percents[c] <= 0)
          widths[c] += byStretch ? MulDiv(extra, maxs[c] - mins[c], Saturate(slack)) : extra / free;
    } else {
      for (int c = 0; c < count; ++c)
        if (percents[c] > 0 && !held[c]) widths[c] += MulDiv(extra, percents[c], pctTotal);
    }
  } else if (d > 0) {
    // A column that would fall below its minimum is held there, and the others must then lose
    // more, hence the repeats. Take widths and percentages 300 and 100, minimums 50 and 90, and d
    // 100: the second stops at 90, d drops to 90, and the first ends at 210.
    for (int pass = 0; pass < 4; ++pass) {
      bool changed = false;
      for (int c = 0; c < count; ++c) {
        if (percents[c] <= 0 || held[c]) continue;
        if (widths[c] - MulDiv(d, percents[c], pctTotal) < mins[c]) {
          held[c] = true;
          changed = true;
          pctTotal -= percents[c];
          d -= widths[c] - mins[c];
          widths[c] = mins[c];
        }
      }
      if (!changed) break;
    }
    for (int c = 0; c < count; ++c)
      if (percents[c] > 0 && !held[c]) widths[c] -= MulDiv(d, percents[c], pctTotal);
  }
  if (count == 0) return;
  int64_t total = 0;
  for (int c = 0; c < count; ++c) total += widths[c];
  int rest = Saturate(total - room);
  // Whole-number division can miss the room by some pixels: the first column not held gives up an
  // excess, and column 0 takes a shortfall, as rest is then negative.
  if (rest > 0) {
    for (int c = 0; c < count; ++c)
      if (!held[c]) {
        widths[c] -= rest;
        break;
      }
  } else {
    widths[0] -= rest;
  }
}

}  // namespace tables
