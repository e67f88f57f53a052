#pragma once

#include "WidgetTestHelpers.h"
#include "app/AppContext.h"
#include "app/Application.h"

// Shared fixtures of the tests of app/, over the widget tests' own.
namespace TestHelpers {

using RecordingContext = Recording<AppContext>;

} // namespace TestHelpers
