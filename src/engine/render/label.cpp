/*
 * Lays out a label at the pixel size it will have on screen and emits its glyphs as quads in local
 * units. Fit is the centre: it gathers the inputs, returns the kept layout if none changed and
 * otherwise calls text::LayOut. The size queries, Emit and a label without a rectangle in
 * LocalBounds read that result and divide pixels by ppl to get back to local units. The style
 * fields are public and have no setters, so a change is noticed by comparison at the next Fit.
 */
#include "engine/render/label.h"

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>

namespace eng {

// The inputs of a layout together with its result. A new input that affects the layout must be set
// in Fit and compared in Same, or a stale layout is returned.
struct Label::Fitted {
    // inputs
    std::string text;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0, ppl = 0;
    glm::vec2 rect{0.0f};
    int font = 0;
    bool bold = false, wrap = false, bestFit = false, hasRect = false;
    // results
    text::Layout layout;
    int pixelSize = 0;
    bool Same(const Fitted& o) const {
        return text == o.text && fontSize == o.fontSize && minFontSize == o.minFontSize &&
               lineSpacing == o.lineSpacing && ppl == o.ppl && rect == o.rect && font == o.font &&
               bold == o.bold && wrap == o.wrap && bestFit == o.bestFit && hasRect == o.hasRect;
    }
};

void Label::SetText(std::string text) { text_ = std::move(text); }

namespace {
// Screen pixels per local unit, from the object's transform.
float PixelsPerLocal(const glm::mat3& m) {
    // The determinant is the area scale and its root the mean scale of the axes: 4 by 1 gives 2.
    // It is negative under the screen's y flip, hence the absolute value.
    float det = std::abs(m[0].x * m[1].y - m[1].x * m[0].y);
    return std::sqrt(det);
}
} // namespace

const Label::Fitted& Label::Fit() const {
    Fitted in;
    in.text = text_;
    in.fontSize = fontSize;
    in.minFontSize = minFontSize;
    in.lineSpacing = lineSpacing;
    // Quantised, so sub-pixel jitter of a moving label does not redo the layout.
    in.ppl = std::round(PixelsPerLocal(LocalToScreen()) * 4096.0f) / 4096.0f;
    in.hasRect = GetObject().HasRect();
    in.rect = in.hasRect ? GetObject().RectSize() : glm::vec2(0.0f);
    in.font = font;
    in.bold = bold;
    in.wrap = wrap;
    in.bestFit = bestFit;
    if (fitted_ && fitted_->Same(in)) return *fitted_;

    auto f = std::make_shared<Fitted>(std::move(in));
    // The floor serves the layout alone; f->ppl keeps its 0 for a collapsed label, and the readers
    // test it before they divide.
    float ppl = std::max(f->ppl, 1e-6f);
    glm::vec2 box = f->rect * ppl;
    text::Style st;
    st.face = font;
    st.bold = bold;
    st.lineSpacing = lineSpacing;
    // A width of 0 would turn wrapping off, so a very narrow rectangle still wraps at 1 pixel.
    st.maxWidth = f->wrap && f->hasRect ? std::max(box.x, 1.0f) : 0.0f;
    auto at = [&](int px) {
        st.pixelSize = px;
        return text::LayOut(f->text, st);
    };
    auto fits = [&](const text::Layout& l) {
        // A split word counts as not fitting, so best fit goes on shrinking until words stay whole
        // or the minimum is reached.
        return !l.brokeWords && l.width <= box.x + 0.5f && l.height <= box.y + 0.5f;
    };
    int maxPx = std::max(1, static_cast<int>(std::lround(fontSize * ppl)));
    f->pixelSize = maxPx;
    f->layout = at(maxPx);
    if (f->bestFit && f->hasRect && !fits(f->layout)) {
        // maxPx has already failed, so the search ends one below it. If nothing fits, best stays
        // at the minimum and the text runs over. With a minimum at or above maxPx the range is
        // empty and maxPx is used.
        int lo = std::clamp(static_cast<int>(std::lround(minFontSize * ppl)), 1, maxPx), hi = maxPx - 1;
        int best = lo;
        while (lo <= hi) { // the largest size that fits
            int mid = (lo + hi) / 2;
            if (fits(at(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        f->pixelSize = best;
        f->layout = at(best);
    }
    // The returned reference holds until a later Fit finds a changed input and replaces the
    // layout.
    fitted_ = std::move(f);
    return *fitted_;
}

float Label::AppliedFontSize() const {
    const Fitted& f = Fit();
    if (!f.bestFit || f.ppl <= 0.0f) return fontSize;
    // Whole pixels can round above the asked size: 10 at ppl 1.26 becomes 13 pixels, or 10.3
    // units, so the result is capped.
    return std::min(fontSize, f.pixelSize / f.ppl);
}

glm::vec2 Label::PreferredSize() const {
    const Fitted& f = Fit();
    if (f.ppl <= 0.0f) return {0.0f, 0.0f};
    return glm::vec2(f.layout.width, f.layout.height) / f.ppl;
}

namespace {
struct Placement {
    float top;                // local y of the block's top
    std::vector<float> lineX; // local x of each line's start
};

Placement Place(const text::Layout& l, float ppl, TextAlign align, glm::vec2 lo, glm::vec2 hi) {
    Placement p;
    float h = l.height / ppl;
    // Relies on TextAlign listing rows of three from the top: BottomLeft is 6, giving column 0 and
    // row 2.
    int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    p.top = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y) * 0.5f + h * 0.5f : lo.y + h;
    for (float w : l.lineWidths) {
        float lw = w / ppl;
        p.lineX.push_back(col == 0 ? lo.x : col == 1 ? (lo.x + hi.x) * 0.5f - lw * 0.5f : hi.x - lw);
    }
    return p;
}
} // namespace

void Label::LocalBounds(glm::vec2& lo, glm::vec2& hi) const {
    if (GetObject().HasRect()) {
        lo = GetObject().RectMin();
        hi = GetObject().RectMax();
        return;
    }
    const Fitted& f = Fit();
    if (f.ppl <= 0.0f) {
        lo = hi = {0.0f, 0.0f};
        return;
    }
    // With both corners at the origin the alignment works around that point: a centred block 100
    // wide runs from -50 to 50.
    Placement p = Place(f.layout, f.ppl, align, {0.0f, 0.0f}, {0.0f, 0.0f});
    float w = f.layout.width / f.ppl;
    float x = p.lineX.empty() ? 0.0f : *std::min_element(p.lineX.begin(), p.lineX.end());
    lo = {x, p.top - f.layout.height / f.ppl};
    hi = {x + w, p.top};
}

void Label::Emit(DrawList& list) const {
    if (text_.empty()) return;
    const Fitted& f = Fit();
    if (f.ppl <= 0.0f || f.layout.glyphs.empty()) return;
    glm::vec2 lo{0.0f}, hi{0.0f};
    if (f.hasRect) {
        lo = GetObject().RectMin();
        hi = GetObject().RectMax();
    }
    Placement place = Place(f.layout, f.ppl, align, lo, hi);
    float ppl = f.ppl;
    // The outline shrinks along with best fit: width 4 at font size 40 and ppl 1, fitted to 20
    // pixels, gives 4 * 20 / 40 = 2. A visible outline keeps at least 1 pixel.
    int outlinePx = outlineWidth > 0.0f && outlineColor.a > 0.0f
                        ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppl * f.pixelSize /
                                                                   std::max(1.0f, fontSize * ppl))))
                        : 0;
    auto layer = [&](int outline, Color c, glm::vec2 shift) {
        c.a *= list.alpha;
        if (c.a <= 0.0f) return;
        for (const text::Placed& g : f.layout.glyphs) {
            const text::Glyph& bmp = text::GetGlyph(g.face, f.pixelSize, bold, outline, g.c);
            if (!bmp.page) continue;
            float baseline = place.top - (f.layout.ascent + g.line * f.layout.lineHeight) / ppl;
            float left = place.lineX[g.line] + (g.x + bmp.offset.x) / ppl + shift.x;
            float top = baseline - bmp.offset.y / ppl + shift.y;
            glm::vec2 a{left, top - bmp.size.y / ppl}, b{left + bmp.size.x / ppl, top};
            // Local y points up and page y down, so the quad's lower corner takes uvMax.y.
            list.Rect(bmp.page, a, b, {bmp.uvMin.x, bmp.uvMax.y}, {bmp.uvMax.x, bmp.uvMin.y}, c);
        }
    };
    if (shadowColor.a > 0.0f) {
        Color sc = shadowColor;
        sc.a *= color.a;
        // Drawn first, beneath the rest, and with the outline's width, so the shadow has the shape
        // of the outlined text.
        layer(outlinePx, sc, shadowOffset);
    }
    if (outlinePx > 0) {
        Color oc = outlineColor;
        oc.a *= color.a;
        layer(outlinePx, oc, {0.0f, 0.0f});
    }
    layer(0, color, {0.0f, 0.0f});
}

} // namespace eng
