// Views that draw themselves with XVT drawing calls in their environment:
// text, rectangles, squares, lines, circles, arcs, polygons and pictures.
#pragma once

#include <vector>

#include "platform/pwr/view.h"

class PWR_CText : public PWR_CView {
    PWR_DECLARE_TYPE();
    // Placement of the text in the frame.
    enum Placement { LEFT = 0, CENTER = 1, RIGHT = 2 };

    PWR_CText(PWR_CSubview* enclosure, const PWR_CPoint& at, const PWR_CStringRW& text);
    PWR_CText(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text);

    // Replaces the text and redraws.
    virtual void SetText(const PWR_CStringRW& text);
    const PWR_CStringRW& GetText() const { return text_; }
    void SetPlacement(Placement p);
    // Opaque text fills its frame with the back colour first.
    void SetOpaque(bool on);
    bool IsOpaque() const { return opaque_; }
    void SetSelected(bool on);
    bool IsSelected() const { return selected_; }
    void Draw(const PWR_CRect* clip) override;
    // A text placed at a point takes the size of its text in the new font.
    void SetEnvironment(const PWR_CEnvironment& env, bool shared = false) override;
    // A click sends the command.
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;

protected:
    // Replaces the text without redrawing (for texts that redraw their own way).
    void SetTextOnly(const PWR_CStringRW& text) { text_ = text; }

private:
    void FitToText();
    PWR_CStringRW text_;
    Placement placement_ = LEFT;
    bool opaque_ = false, selected_ = false, fit_ = false;
};

// A shape drawn with the environment's pen and brush; views inside it are
// drawn over it (a box of labels).
class PWR_CRectangle : public PWR_CSubview {
    PWR_DECLARE_TYPE();
    PWR_CRectangle(PWR_CSubview* enclosure, const PWR_CRect& frame);
    void Draw(const PWR_CRect* clip) override;
};

class PWR_CSquare : public PWR_CRectangle {
    PWR_DECLARE_TYPE();
    // The frame's width sets both sides.
    PWR_CSquare(PWR_CSubview* enclosure, const PWR_CPoint& top_left, float side);
};

class PWR_CCircle : public PWR_CView {
    PWR_DECLARE_TYPE();
    PWR_CCircle(PWR_CSubview* enclosure, const PWR_CRect& frame);
    void Draw(const PWR_CRect* clip) override;
};

// An arc of an ellipse, counter-clockwise from its start to its stop. The
// point form takes two points whose rays from the centre bound the arc;
// the angle form takes degrees counter-clockwise from three o'clock and
// can close the arc into a wedge filled with the brush.
class PWR_CArc : public PWR_CView {
    PWR_DECLARE_TYPE();
    PWR_CArc(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CPoint& start, const PWR_CPoint& stop);
    // Centre and radii; start and sweep in degrees.
    PWR_CArc(PWR_CSubview* enclosure, const PWR_CPoint& centre, float rx, float ry, int start, int sweep);
    void IArc(const PWR_CPoint& start, const PWR_CPoint& stop);
    // From start to end degrees; wedge non-zero closes it through the
    // centre, filled non-zero fills it (a wedge from an angle to the same
    // angle is the whole ellipse); the last flag is kept for callers.
    void IArc(int start, int end, int wedge, int filled, int reserved);
    void Draw(const PWR_CRect* clip) override;

private:
    PWR_CPoint start_, stop_;
    bool degrees_ = false, wedge_ = false, filled_ = false;
    int startDeg_ = 0, endDeg_ = 0;
};

class PWR_CLine : public PWR_CView {
    PWR_DECLARE_TYPE();
    PWR_CLine(PWR_CSubview* enclosure, const PWR_CPoint& from, const PWR_CPoint& to);
    void Draw(const PWR_CRect* clip) override;
    // Moving the frame moves the ends.
    void Size(const PWR_CRect& frame) override;

private:
    PWR_CPoint from_, to_;
};

class PWR_CPolygon : public PWR_CView {
    PWR_DECLARE_TYPE();
    PWR_CPolygon(PWR_CSubview* enclosure, const std::vector<PWR_CPoint>& points);
    void Draw(const PWR_CRect* clip) override;
    void Size(const PWR_CRect& frame) override;

private:
    std::vector<PWR_CPoint> points_;
};

// An image of this copy (XVT image), drawn by pictures.
class PWR_CImage {
public:
    PWR_CImage() = default;
    // Takes the image (destroyed with this object).
    explicit PWR_CImage(XVT_IMAGE image) : image_(image) {}
    ~PWR_CImage();
    PWR_CImage(const PWR_CImage&) = delete;
    PWR_CImage& operator=(const PWR_CImage&) = delete;
    XVT_IMAGE GetXVTImage() const { return image_; }
    void SetXVTImage(XVT_IMAGE image);
    // Gives the image up to the caller, who destroys it.
    XVT_IMAGE Release() {
        XVT_IMAGE image = image_;
        image_ = NULL_IMAGE;
        return image;
    }
    void Draw(WINDOW win, const PWR_CRect& dest) const;

private:
    XVT_IMAGE image_ = NULL_IMAGE;
};

// A view showing an image scaled into its frame; views inside it are drawn
// over the image (labels on a picture).
class PWR_CPicture : public PWR_CSubview {
    PWR_DECLARE_TYPE();
    PWR_CPicture(PWR_CSubview* enclosure, const PWR_CRect& frame, PWR_CImage* image = nullptr);
    // The image is the picture's from then on (the old one is deleted).
    void IPicture(PWR_CImage* image);
    PWR_CImage* GetImage() const { return image_.get(); }
    void Draw(const PWR_CRect* clip) override;

private:
    std::unique_ptr<PWR_CImage> image_;
};
