#pragma once

// VB's run time on Qt: dates, Currency, conversions, Format and the text functions.
#include "platform/vb/Clock.h"
#include "platform/vb/Conversion.h"
#include "platform/vb/Currency.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Format.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
