// The kit's layout vocabulary: dialog units, placing points and control
// rectangles next to other views by gap codes, centring and cascading
// windows, moving and sizing views, view colours, the base label, and a
// few odds and ends (system colours, the day of the week, formatting).
#pragma once

#include <string>

#include "platform/pwr/geometry.h"
#include "platform/rw/rwcstring.h"
#include "platform/xvt/xvt.h"

class PWR_CView;
class PWR_CWindow;
class PWR_CText;
class PWR_NCheckBox;

// The horizontal and vertical dialog units (0 before the first window).
extern float hdialogunit, vdialogunit;
// The position of the next cascaded window.
extern int cascadecount;

// Reads the dialog units again from the dialog base units.
void initdialogunits();

// ---- views and windows
void setviewforecolor(PWR_CView* view, COLOR color);
void setviewbackcolor(PWR_CView* view, COLOR color);
void moveview(PWR_CView* view, float x, float y);
void moveview(PWR_CView* view, const PWR_CPoint& p);
void offsetview(PWR_CView* view, float dx, float dy);
void setviewwidth(PWR_CView* view, float width);
void alignviewwidth(PWR_CView* view, PWR_CView* reference);
void fitlabelheight(PWR_CText* label);
void setchecked(PWR_NCheckBox* box, short on);
// The base label of a kit window; for any other window the application
// ends with an internal error and the answer is null.
PWR_CText* GetBaseLabel(PWR_CWindow* window);
void bringtofront(PWR_CWindow* window);
bool rectnotempty(const RCT& r);

// ---- rectangles and points
// The rectangle at (x, y), w wide and h high, all in dialog units.
PWR_CRect dialogunitrect(float x, float y, float w, float h);
PWR_CRect makerect(const PWR_CPoint& corner, float width, float height);
PWR_CPoint placepoint(PWR_CView* a, PWR_CView* b, int flags);
// Check-box form.
PWR_CRect placerect(PWR_CView* a, PWR_CView* b, int chars, int flags);
// Field form (lines count up to 25).
PWR_CRect placerect(PWR_CView* a, PWR_CView* b, int chars, int lines, int flags);
// Button form: units wide, 14 high (9 with flag 0x800); the flags come
// before the width here.
PWR_CRect placebuttonrect(PWR_CView* a, PWR_CView* b, int flags, int units);
PWR_CRect centeredrect(int width, int height);
PWR_CRect centerwindowrect(PWR_CView* right, PWR_CView* bottom, short toTop);
PWR_CRect cascadewindowrect(int width, int height, short back, int step);
int screensmaller(int width, int height);

// ---- other helpers
COLOR systemcolor(long index);
// The day of the week of a date, 0 Sunday to 6 Saturday (Gregorian).
int weekdayfromdate(int month, int day, int year);
RWCString formatstring(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- the pure cores of the helpers above, in dialog units and plain
// numbers, for the helpers and their tests.
namespace layout {

// One line of a control (an edit field, a drop-down list closed), in
// vertical dialog units.
inline constexpr int kLineUnits = 11;

enum class Form { Point, CheckBox, Field, Button };
enum class RefKind { Plain, ListButton, RadioGroup };

// A reference's frame and what it is; null frame: no reference.
struct Ref {
    const PWR_CRect* frame = nullptr;
    RefKind kind = RefKind::Plain;
};

// The top-left corner the codes give for a box w wide (ignored by the point
// form), with the units uh and uv.
PWR_CPoint place(Form form, Ref a, Ref b, int flags, float w, float uh, float uv);
// Centres w x h on a screen of sw x sh; lift: the title and menu heights.
PWR_CRect centered(int w, int h, int sw, int sh, float lift);
// The cascaded frame in the area with the cascade steps; updates *count.
PWR_CRect cascade(int w, int h, bool back, int step, const PWR_CRect& area, int step_h, int step_v, int* count);

}  // namespace layout
