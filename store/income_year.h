// The income year of the return, as day numbers (day 0 = 30/12/1899).
#pragma once

inline constexpr int kIncomeYearFirstDay = 37438;  // 01/07/2002
inline constexpr int kIncomeYearLastDay = 37802;   // 30/06/2003; also the open end of an absence
