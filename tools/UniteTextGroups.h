#pragma once
// The grouping of candidate texts behind CUniteTextManage::GroupAndMergeTexts,
// open to the tests: the four stages (height, rotation, line, adjacency) as
// groups of record indices, from the indexed search or from the pairwise
// scans it must agree with, and the reading order of one group.

#include "tools/UniteTextManage.h"

#include <vector>

namespace kx::tools {

// Indices into the records; a group's first member opened it.
using TextGroup = std::vector<int>;

// How the stages search a group: by the pairwise scans, through keys and
// indexes, or (kAuto) by the scans in small groups only. All give the same
// groups in the same order.
enum class Search { kScan, kIndexed, kAuto };

// The groups of the last stage, in its order (groups of one member included).
std::vector<TextGroup> GroupTexts(const std::vector<const UniteTextData*>& records,
                                  const UniteTextSettings& settings, Search search = Search::kAuto);

// The members of a group in reading order.
TextGroup ReadingOrder(const std::vector<const UniteTextData*>& records, const TextGroup& group);

} // namespace kx::tools
