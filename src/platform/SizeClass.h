#pragma once

// How much horizontal room a window offers, which decides between stacked and side-by-side layouts.
namespace SizeClass {

enum class HorizontalSizeClass { Compact, Regular };

HorizontalSizeClass horizontalSizeClass(int widthInPoints);

} // namespace SizeClass
