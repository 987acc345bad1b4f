// One cell of a picture strip: a bitmap holding several pictures of equal
// width side by side (the faces of a die). The strip is read once on the
// host machine and kept whole in a pixmap of the view's window; showing a
// cell copies that part of the pixmap. Copies of a view share the pixmap
// of the view they were copied from, which must outlive them.
#pragma once

#include <cstdint>

#include "platform/pwr/view.h"

class UImageView : public PWR_CSubview {
    PWR_DECLARE_TYPE();

    // The strip "name.bmp" of the league's data folder, shown in a view
    // width wide (one cell) and as high as the picture, at origin.
    UImageView(PWR_CSubview* enclosure, const PWR_CPoint& origin, int width, const char* name);
    // A copy sharing the other's pixmap, moved by the offset.
    UImageView(const UImageView& other, const PWR_CPoint& offset);
    // Shares the other's pixmap and cell from now on.
    UImageView& operator=(const UImageView& other);
    // Destroys the pixmap when this view owns it.
    ~UImageView() override;

    void Draw(const PWR_CRect* clip) override;
    // Into another window: the strip moves to a pixmap of that window.
    void SetEnclosure(PWR_CSubview* enclosure) override;
    // Shows cell index (from 0; negative: nothing): copied at once when no
    // view covers this one, else drawn again with the views around it.
    virtual void SetCell(int index);
    // A pixmap of the picture's size for the view's window, holding it.
    virtual WINDOW CreatePixmap(XVT_IMAGE picture);

    WINDOW pixmap = NULL_WIN;
    int cell = 0;
    int16_t shared = 0;
};
