#include "platform/SizeClass.h"

namespace SizeClass {

namespace {
// Below this width two columns side by side become too narrow to read comfortably.
constexpr int regularMinimumWidth = 600;
} // namespace

HorizontalSizeClass horizontalSizeClass(int widthInPoints)
{
    return widthInPoints < regularMinimumWidth ? HorizontalSizeClass::Compact
                                               : HorizontalSizeClass::Regular;
}

} // namespace SizeClass
