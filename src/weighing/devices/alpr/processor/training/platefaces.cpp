#include "platefaces.h"

#include <QRawFont>

namespace {

// The I with a bar at its top and one at its foot, as thick as most of its stem; `reach` is how
// far each bar stands out either side, as a share of the I's height.
QPainterPath withBars(const QPainterPath &stem, double reach, double *widened)
{
    const QRectF b = stem.boundingRect();
    const double out = b.height() * reach;
    const double thickness = b.width() * 0.8;
    QPainterPath bars;
    bars.addRect(QRectF(b.left() - out, b.top(), b.width() + 2 * out, thickness));
    bars.addRect(QRectF(b.left() - out, b.bottom() - thickness, b.width() + 2 * out, thickness));
    *widened = 2 * out;
    // The bars stand out to the left of where the font starts the glyph: moved right by as much.
    return stem.united(bars).translated(out, 0);
}

// The J with everything in its lower half moved down by `share` of its height: the stem grows
// and the tail keeps its shape, below the row.
QPainterPath descending(QPainterPath j, double share)
{
    const QRectF b = j.boundingRect();
    const double middle = b.center().y();
    const double down = b.height() * share;
    for (int i = 0; i < j.elementCount(); ++i) {
        const QPainterPath::Element e = j.elementAt(i);
        if (e.y > middle)
            j.setElementPositionAt(i, e.x, e.y + down);
    }
    return j;
}

} // namespace

const std::vector<PlateFace> &PlateFaces()
{
    static const std::vector<PlateFace> faces{
        {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", true},
        {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", true},
        {"/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf", true},
        {"/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf", true},
        {"/usr/share/fonts/opentype/urw-base35/NimbusSansNarrow-Bold.otf", true},
        // Never shown to the classifier: the benchmark's stand-in for a face met only at a station.
        {"/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf", false},
        // Other makers' shapes of the I and the J.
        {"/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf", true, 0.12, 0.3},
        {"/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf", true, 0.09, 0.45},
        {"/usr/share/fonts/truetype/paratype/PTM75F.ttf", true}, // PT Mono Bold: its own barred I
        // Never shown to the classifier: a font whose own I has bars, and one whose own J descends,
        // drawn with bars on its I and its J lower still.
        {"/usr/share/fonts/opentype/b612/B612Mono-Bold.otf", false},
        {"/usr/share/fonts/truetype/open-sans/OpenSans-CondBold.ttf", false, 0.14, 0.22},
    };
    return faces;
}

QPainterPath PlateFaceText(const PlateFace &face, const QString &text, double pixelSize)
{
    QRawFont font(QString::fromLatin1(face.file), pixelSize, QFont::PreferNoHinting);
    QPainterPath path;
    if (!font.isValid())
        return path;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF at(0, 0);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        QPainterPath glyph = font.pathForGlyph(glyphs.at(i));
        double widened = 0;
        if (face.iBars > 0 && text.at(i) == u'I' && !glyph.isEmpty())
            glyph = withBars(glyph, face.iBars, &widened);
        if (face.jDescent > 0 && text.at(i) == u'J' && !glyph.isEmpty())
            glyph = descending(glyph, face.jDescent);
        path.addPath(glyph.translated(at));
        at += advances.value(i) + QPointF(widened, 0);
    }
    return path;
}
