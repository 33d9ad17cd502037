#pragma once

// The form controls, one class a file, as Qt widgets that keep their colours
// the way the forms set them and report the events the forms handle. Every
// text-bearing control fits its text to its place (text_fit.h, fitted.h) and
// paints its own colours (control_looks.h): the toolkit's style leaves some
// of them out. This header gathers them for the windows that build controls
// from tables (form.h).

#include "ui/button.h"
#include "ui/check_and_option.h"
#include "ui/label.h"
#include "ui/picture_box.h"
#include "ui/shape.h"
#include "ui/text_area.h"
#include "ui/text_box.h"
