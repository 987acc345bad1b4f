/*
 * Builds a chart out of child views: the constructor fixes the plot area and lays the grid, and
 * the adding methods then create views for bars, lines, markers and captions. The plot area and
 * label positions count from the chart's corner, but child views are created in window pixels, so
 * each position is shifted by the frame's corner on its way into a view. Grid lines are kept for
 * PlotLine to align captions with, and the places of bar values for PlaceValue to avoid, so the
 * order of AddBar calls decides which value gives way.
 */
#include "ui/kit/chart_view.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pwr/window.h"
#include "platform/rw/rwcollect.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/labels.h"
#include "ui/kit/layout.h"

PWR_DEFINE_TYPE(UChartView, &PWR_CSubview::TypeInfo())

namespace {

// A chart's line through its points: the framework polygon drawn open, so
// that a line of values does not close back to its first point.
class ChartLine : public PWR_CPolygon {
public:
    ChartLine(PWR_CSubview* enclosure, const std::vector<PWR_CPoint>& points)
        : PWR_CPolygon(enclosure, points), points_(points) {}
    // The points are already window pixels, so they go to the draw call without a shift.
    void Draw(const PWR_CRect*) override {
        WINDOW w = GetDrawWindow();
        if (!w || points_.size() < 2) return;
        ApplyEnvironment();
        std::vector<PNT> pts;
        for (const PWR_CPoint& p : points_) pts.push_back(p.ToPNT());
        xvt_dwin_draw_polyline(w, pts.data(), int(pts.size()));
    }
    void Size(const PWR_CRect& frame) override {
        // The shift has to be taken before the base class receives the new frame, because GetFrame
        // would then give the new corner and the line would stay behind. Only the corner's
        // movement counts: a new width or height does not stretch the line.
        PWR_CPoint d = frame.TopLeft() - GetFrame().TopLeft();
        for (PWR_CPoint& p : points_) p += d;
        PWR_CPolygon::Size(frame);
    }

private:
    std::vector<PWR_CPoint> points_;
};

// An entry that is null or not a string reads as empty text. The callers keep i below the list's
// entry count.
const char* listtext(const RWOrdered& list, size_t i) {
    auto* s = dynamic_cast<const RWCollectableString*>(list.at(i));
    return s ? s->data() : "";
}

constexpr int kMarkerSize = 6;

}  // namespace

UChartView::UChartView(PWR_CSubview* enclosure, const PWR_CRect& frame, int xDivisions, int yDivisions,
                       int leftMargin, int topMargin, int rightMargin, int bottomMargin, COLOR gridColour)
    : PWR_CSubview(enclosure, frame), itsFont(XVT_FFN_FIXED, XVT_FS_NONE, 9) {
    // Only the frame's size is used, not its position, which keeps the plot area in the chart's
    // own pixels.
    const int width = int(frame.Width()), height = int(frame.Height());
    itsPlotArea = PWR_CRect(float(leftMargin), float(topMargin), float(width - rightMargin),
                            float(height - bottomMargin));
    const int L = int(itsPlotArea.Left()), T = int(itsPlotArea.Top());
    const int R = int(itsPlotArea.Right()), B = int(itsPlotArea.Bottom());
    xDivisions = std::max(xDivisions, 1);
    yDivisions = std::max(yDivisions, 1);
    for (int i = 0; i <= xDivisions; ++i) {
        // Multiplying before the whole-number division spreads the remainder and puts the last
        // line exactly on R - 1. With L = 10, R = 110 and 4 divisions the lines stand at 10, 34,
        // 59, 84 and 109.
        float x = float(L + i * (R - L - 1) / xDivisions);
        auto* line = new PWR_CLine(this, ToWindow({x, float(T)}), ToWindow({x, float(B - 1)}));
        setviewforecolor(line, gridColour);
        itsXLines.push_back(line);
    }
    for (int j = 0; j <= yDivisions; ++j) {
        float y = float(T + j * (B - T - 1) / yDivisions);
        auto* line = new PWR_CLine(this, ToWindow({float(L), y}), ToWindow({float(R - 1), y}));
        setviewforecolor(line, gridColour);
        itsYLines.push_back(line);
    }
    // The captions must fit the grid: the font shrinks to a line height
    // of 15 pixels at most.
    while (LineHeight() > 15 && itsFont.GetSize() > 1) itsFont.SetSize(itsFont.GetSize() - 1);
}

UChartView::~UChartView() {
    for (PWR_CLine* line : itsXLines) delete line;
    for (PWR_CLine* line : itsYLines) delete line;
}

// Needed only for measuring text; NULL_WIN while the chart has no window.
WINDOW UChartView::Window() const {
    PWR_CWindow* w = GetCWindow();
    return w ? w->GetXVTWindow() : NULL_WIN;
}

int UChartView::LineHeight() const { return fontlineheight(itsFont, Window()); }

int UChartView::TextWidth(const char* text) const { return itsFont.GetTextWidth(Window(), text ? text : ""); }

// Keeps points one pixel inside the plot area and turns y over, since pixels grow downwards. In an
// area from 10 to 112 both ways, the fraction (0.5, 0) becomes (61, 111) and (0.5, 1) becomes (61,
// 11).
PWR_CPoint UChartView::ToPixels(const PWR_CPoint& f) const {
    const PWR_CRect& a = itsPlotArea;
    return PWR_CPoint(a.Left() + 1 + f.x * (a.Right() - a.Left() - 2), a.Bottom() - 1 - f.y * (a.Bottom() - a.Top() - 2));
}

PWR_CText* UChartView::AddLabel(const PWR_CPoint& point, const char* text, COLOR colour) {
    return addlabel(this, ToWindow(point), text ? text : "", &itsFont, colour);
}

int UChartView::AddBar(float xOffset, float width, double fraction, COLOR fill, bool showValue, double value,
                       int decimals, int baseOffset, COLOR outline) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    const float L = itsPlotArea.Left(), T = itsPlotArea.Top(), B = itsPlotArea.Bottom();
    // The rise is measured without the base. On a plot 100 pixels high, fraction 0.25 with
    // baseOffset 10 draws from 10 to 35 pixels above the bottom and returns 35, ready to be the
    // next baseOffset of the stack.
    const float rise = float(fraction * (B - T));
    PWR_CRect bar(L + xOffset, B - rise - float(baseOffset), L + xOffset + width, B - float(baseOffset));
    PWR_CRect frame = bar;
    frame += GetFrame().TopLeft();
    auto* view = new PWR_CRectangle(this, frame);
    setviewbackcolor(view, fill);
    setviewforecolor(view, outline);
    if (showValue) {
        std::string caption = formatdecimals(value, decimals);
        float left = L + xOffset + int(width / 2) - TextWidth(caption.c_str()) / 2;
        float top = B - rise - float(LineHeight());
        const PWR_CRect place = PlaceValue(PWR_CRect(left, top, left + float(TextWidth(caption.c_str())),
                                                     top + float(LineHeight())));
        // Recorded in chart pixels, as PlaceValue compares them, so that bars added later keep
        // clear of this value.
        itsValues.push_back(place);
        AddLabel(place.TopLeft(), caption.c_str(), fill);
    }
    return int(rise + float(baseOffset));
}

PWR_CRect UChartView::PlaceValue(PWR_CRect wanted) const {
    // The value placed before that the rectangle meets, or null.
    auto met = [this](const PWR_CRect& r) -> const PWR_CRect* {
        // The comparisons are strict: rectangles that merely share an edge do not meet. The upward
        // search relies on this, as it rests one value directly on another.
        for (const PWR_CRect& v : itsValues)
            if (r.Left() < v.Right() && v.Left() < r.Right() && r.Top() < v.Bottom() && v.Top() < r.Bottom())
                return &v;
        return nullptr;
    };
    // Each step passes one value placed before (as many steps as values),
    // half a blank clear of it: two figures side by side read as two.
    const float gap = float(std::max(1, TextWidth(" ") / 2));
    PWR_CRect r = wanted;
    // Moves only to the right, so a value once passed is not met again and one step per value is
    // enough. With a value at 20 to 40, a gap of 3 and a wanted place at 30 to 50, the shift is
    // 13, giving 43 to 63; a chart 60 wide has no room for that, and the search upwards begins.
    for (size_t step = 0; step < itsValues.size(); ++step) {
        const PWR_CRect* v = met(r);
        if (!v) break;
        r += PWR_CPoint(v->Right() + gap - r.Left(), 0);
    }
    if (!met(r) && r.Right() <= GetFrame().Width()) return r;
    // Starts again from the place over the bar, dropping the shift to the right.
    r = wanted;
    for (size_t step = 0; step < itsValues.size(); ++step) {
        const PWR_CRect* v = met(r);
        if (!v) break;
        r += PWR_CPoint(0, v->Top() - r.Bottom());
    }
    return r;
}

void UChartView::AddPolygon(PWR_CPoint* points, int count, COLOR colour) {
    if (!points || count < 1) return;
    std::vector<PWR_CPoint> line;
    if (count == 1) {
        // The height is saved first because the next line overwrites the caller's point with
        // pixels.
        const float y = points[0].y;
        points[0] = ToPixels(points[0]);
        line = {ToWindow(ToPixels({0, y})), ToWindow(ToPixels({1, y}))};
    } else {
        for (int i = 0; i < count; ++i) {
            points[i] = ToPixels(points[i]);
            // The view gets window pixels while the caller's array keeps chart pixels.
            line.push_back(ToWindow(points[i]));
        }
    }
    auto* view = new ChartLine(this, line);
    setviewforecolor(view, colour);
}

void UChartView::AddMarker(const PWR_CPoint* points, int count, COLOR colour) {
    for (int i = 0; points && i < count; ++i) {
        PWR_CPoint p = ToPixels(points[i]);
        auto* square = new PWR_CSquare(this, ToWindow(p - PWR_CPoint(kMarkerSize / 2, kMarkerSize / 2)), kMarkerSize);
        setviewforecolor(square, colour);
        setviewbackcolor(square, colour);
    }
}

void UChartView::PlotPoints(const PWR_CPoint* points, int count, const RWOrdered& captions, COLOR pointColour,
                            COLOR captionColour) {
    const int lh = LineHeight(), star = TextWidth("*");
    for (int i = 0; points && i < count; ++i) {
        PWR_CPoint p = ToPixels(points[i]);
        PWR_CPoint at(float(int(p.x) - star / 2), float(int(p.y) - lh / 2));
        AddLabel(at, "*", pointColour);
        // A caption list shorter than the points leaves the remaining stars without captions.
        if (captionColour == COLOR_WHITE || size_t(i) >= captions.entries()) continue;
        const char* caption = listtext(captions, size_t(i));
        AddLabel(PWR_CPoint(at.x - TextWidth(caption) / 2, at.y - lh), caption, captionColour);
    }
}

void UChartView::PlotLine(const RWOrdered& yCaptions, const RWOrdered& xCaptions, COLOR colour) {
    const int lh = LineHeight();
    // Captions of the horizontal lines, in a column left of the plot as
    // wide as the longest caption and a blank.
    size_t longest = 0;
    for (size_t i = 0; i < yCaptions.entries(); ++i) longest = std::max(longest, std::strlen(listtext(yCaptions, i)));
    // Blanks can stand in for the longest caption because the constructor chose a fixed-pitch
    // font.
    const float left = itsPlotArea.Left() - float(TextWidth(std::string(longest + 1, ' ').c_str()));
    const int ny = int(itsYLines.size()), countY = int(yCaptions.entries());
    int last = -1;
    for (int j = 0; j < ny; ++j) {
        int index = int(double(countY) * j / ny + 0.5);
        if (index <= last || index >= countY) continue;
        AddLabel(PWR_CPoint(left, LineY(itsYLines[size_t(j)]) - lh / 2), listtext(yCaptions, size_t(index)), colour);
        last = index;
    }
    if (yCaptions == xCaptions || itsYLines.empty()) return;
    // Captions of the vertical lines, centred under them; the last caption
    // waits for the last line.
    const float top = LineY(itsYLines.back()) - lh / 2 + lh;
    const int nx = int(itsXLines.size()), countX = int(xCaptions.entries());
    last = -1;
    for (int i = 0; i < nx && countX > 0; ++i) {
        double f = nx > 1 ? double(i) / (nx - 1) * countX : 0.0;
        int index = countX > nx ? int(f + 0.5) : int(f);
        if (index >= countX) index = countX - 1;
        if (index == countX - 1 && i != nx - 1) continue;
        if (index <= last) continue;
        const char* caption = listtext(xCaptions, size_t(index));
        AddLabel(PWR_CPoint(LineX(itsXLines[size_t(i)]) - TextWidth(caption) / 2, top), caption, colour);
        last = index;
    }
}

void UChartView::Draw(const PWR_CRect* clip) {
    // The grid lines are the first views of the chart: its own drawing
    // puts them under everything placed on it.
    PWR_CSubview::Draw(clip);
}
