#pragma once

#include "model/Schema.h"

// The application's store: Note, ExpirationOption and AccentColorOption, version 1.0.0.
Schema applicationSchema();
