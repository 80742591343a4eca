#pragma once

#include "platform/Screen.h"

// The screen shown while the store is brought to its base at start-up: the app icon and the
// application's name on the light accent colour, in fixed colours.
class LaunchScreen : public Screen {
    Q_OBJECT
public:
    explicit LaunchScreen(QWidget* parent = nullptr);
};
