#pragma once
// The one mode the statistics and the growth charts share, set by the button that opens them.
enum class GrowthMode : int {
    Weight = 1,  // 体重
    Height = 2,  // 身高
};
