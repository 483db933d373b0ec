#pragma once
// The keys and text layout of a grid kept in a detail parameter map
// (CBim_ParmDetailMap), shared with the suite's other modules that read and
// write such maps. CAxisRecognise::SaveData_DetailParmMap writes it and
// LoadData_DetailParmMap reads it.
//
// Every text is a run of fields, each followed by "|"; records follow each
// other without a separator. Reals are "%0.3lf", integers "%d", flags 0 or
// 1, -1 a missing link; points and vectors keep only x and y. Names are
// written as they are, a "|" in one replaced by "¦" so that the fields
// after it stay in place.
//
//   58     int: 2, bubbles with lead lines (1: without, read only); written
//          only when the grid has a bubble
//   40026  bubbles: radius and text height of the first, then per bubble
//          name, centre x, y, number, lead line start x, y, end x, y
//          (version 1: the first four)
//   40028 to 40031, 40032: the axes of direction class 1 (horizontal), 2
//          (vertical), 3 (oblique), 4 (arc), and those with only a bubble:
//          per axis name, number, name conflict, line number or -1, start
//          and end bubble numbers or -1; a line follows: number, class,
//          start x, y, end x, y, for an arc then centre x, y, normal x, y,
//          reference vector x, y, radius, start and end angle
//   40027  dimensions, by kind 1 to 6: value, kind, value flag, first,
//          second and third point x, y, side flag, the first axis of each
//          side or -1
//   40033  text height and gap of the first dimension's style

namespace AxisDetailKey {
inline constexpr unsigned kVersion = 58;
inline constexpr unsigned kSymbols = 40026;
inline constexpr unsigned kDimensions = 40027;
inline constexpr unsigned kHorizontalAxes = 40028;
inline constexpr unsigned kVerticalAxes = 40029;
inline constexpr unsigned kObliqueAxes = 40030;
inline constexpr unsigned kArcAxes = 40031;
inline constexpr unsigned kSymbolAxes = 40032;
inline constexpr unsigned kDimensionStyle = 40033;
// The key of each of the five axis lists (AXIS_LINE_TYPE).
inline constexpr unsigned kAxisLists[5] = {kSymbolAxes, kHorizontalAxes, kVerticalAxes, kObliqueAxes,
                                           kArcAxes};
} // namespace AxisDetailKey

namespace AxisDetailVersion {
inline constexpr int kWithoutLeads = 1;
inline constexpr int kWithLeads = 2; // the one written
} // namespace AxisDetailVersion

namespace kx::axis {
// What a name becomes in a map: "|" would end its field.
inline constexpr wchar_t kNameBar = L'\u00A6';
} // namespace kx::axis
