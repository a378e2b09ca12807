#include "platefaces.h"

#include <QHash>
#include <QRawFont>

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
        path.addPath(font.pathForGlyph(glyphs.at(i)).translated(at));
        at += advances.value(i);
    }
    return path;
}
