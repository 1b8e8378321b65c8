#pragma once
// A stable sort for the few entries the thinking orders at a time (a house's corps, a castle's
// neighbours, its envoys): an insertion sort, which needs no buffer where std::stable_sort takes one
// from the heap on every call. It gives the order std::stable_sort gives.

#include <iterator>
#include <utility>

template <class It, class Less>
void SmallStableSort(It first, It last, Less less) {
  for (It i = first; i != last; ++i) {
    auto value = std::move(*i);
    It j = i;
    // Past only the entries that come strictly after it, so equals keep their order.
    for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
    *j = std::move(value);
  }
}
