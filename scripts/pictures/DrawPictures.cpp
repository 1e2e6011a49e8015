// Draws the program's picture, a banded stack of banknotes with a green
// pocket calculator lying on it, in an isometric view, as PNG files with
// alpha: about.png (128 x 128) and splash.png (256 x 256). The drawing is
// made on a 256-unit square; its top 32 rows stay empty.
//
// Built and run by scripts/draw-pictures; not part of the normal build.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

namespace {

constexpr double Scale = 1.18;
constexpr double OriginX = 92;
constexpr double OriginY = 96;

// A point of the stack's space (u along the notes, to the lower right; v
// across them, to the lower left; h up).
QPointF Iso(double u, double v, double h)
{
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    return {OriginX + (u - v) * c * Scale, OriginY + ((u + v) * s - h) * Scale};
}

QPolygonF Top(double u0, double v0, double u1, double v1, double h)
{
    return QPolygonF({Iso(u0, v0, h), Iso(u1, v0, h), Iso(u1, v1, h), Iso(u0, v1, h)});
}

// The face at v = v1 (front left).
QPolygonF Front(double u0, double u1, double v, double h0, double h1)
{
    return QPolygonF({Iso(u0, v, h0), Iso(u1, v, h0), Iso(u1, v, h1), Iso(u0, v, h1)});
}

// The face at u = u1 (front right).
QPolygonF Right(double u, double v0, double v1, double h0, double h1)
{
    return QPolygonF({Iso(u, v0, h0), Iso(u, v1, h0), Iso(u, v1, h1), Iso(u, v0, h1)});
}

void Fill(QPainter& p, const QPolygonF& face, const QColor& fill, const QColor& edge,
          double width = 1.0)
{
    p.setPen(QPen(edge, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPolygon(face);
}

void Line(QPainter& p, QPointF a, QPointF b, const QColor& color, double width)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
}

// Notes: u 0..140, v 0..70, h 0..38. The front-right face is u = 140, the
// front-left face v = 70; the band spans u 58..84.
void DrawStack(QPainter& p)
{
    const double W = 140, D = 70, H = 38, B0 = 58, B1 = 84;

    // Shadow on the ground.
    QPainterPath shadow;
    shadow.addPolygon(Top(-4, 6, W + 10, D + 10, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawPath(shadow);

    const QColor edgeLine(90, 110, 80);
    Fill(p, Front(0, W, D, 0, H), QColor(226, 232, 206), edgeLine);
    Fill(p, Right(W, 0, D, 0, H), QColor(200, 210, 182), edgeLine);
    // The edges of the single notes.
    for (double h = 3; h < H; h += 3.2) {
        const QColor stripe = int(h) % 2 ? QColor(150, 176, 132) : QColor(178, 198, 160);
        Line(p, Iso(0.6, D, h), Iso(W, D, h), stripe, 0.9);
        Line(p, Iso(W, 0.6, h), Iso(W, D, h), stripe.darker(108), 0.9);
    }

    // The top note.
    Fill(p, Top(0, 0, W, D, H), QColor(197, 226, 178), QColor(84, 128, 70), 1.4);
    Fill(p, Top(6, 5, W - 6, D - 5, H), QColor(180, 214, 160), QColor(120, 165, 100), 1.0);
    // Its emblem and lines of print.
    QPolygonF emblem;
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        emblem << Iso(40 + 11 * std::cos(a), 44 + 11 * std::sin(a), H);
    }
    Fill(p, emblem, QColor(150, 196, 128), QColor(96, 146, 80), 1.2);
    for (int i = 0; i < 3; ++i)
        Line(p, Iso(12, 14 + i * 8, H), Iso(46, 14 + i * 8, H), QColor(108, 150, 92), 1.6);
    Line(p, Iso(12, 58, H), Iso(26, 58, H), QColor(108, 150, 92), 3.0);

    // The band around the middle.
    const QColor band(232, 150, 44), bandEdge(168, 96, 20);
    Fill(p, Top(B0, -0.5, B1, D + 0.5, H + 0.8), band, bandEdge, 1.2);
    Fill(p, Front(B0, B1, D + 0.5, -0.3, H + 0.8), band.darker(112), bandEdge, 1.2);
    Line(p, Iso(B0 + 3, -0.5, H + 0.8), Iso(B0 + 3, D + 0.5, H + 0.8), QColor(250, 196, 110), 1.0);
    Line(p, Iso(B0 + 3, D + 0.5, H + 0.8), Iso(B0 + 3, D + 0.5, -0.3), QColor(236, 170, 80), 1.0);
}

// The calculator: u 88..134, v 6..64, h 38..48, lying on the notes.
void DrawCalculator(QPainter& p)
{
    const double U0 = 90, U1 = 134, V0 = 4, V1 = 66, H0 = 39, H1 = 49;
    const QColor body(46, 158, 79), edge(18, 84, 40);

    QPainterPath shadow;
    shadow.addPolygon(Top(U0 + 2, V0 + 3, U1 + 4, V1 + 4, H0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(shadow);

    Fill(p, Front(U0, U1, V1, H0, H1), body.darker(135), edge);
    Fill(p, Right(U1, V0, V1, H0, H1), body.darker(160), edge);
    Fill(p, Top(U0, V0, U1, V1, H1), body, edge, 1.3);
    // A light rim on the top face.
    Line(p, Iso(U0 + 1, V0 + 1, H1), Iso(U0 + 1, V1 - 1, H1), QColor(120, 214, 146), 1.2);

    // Display at the far end.
    Fill(p, Top(U0 + 5, V0 + 5, U1 - 5, V0 + 17, H1), QColor(28, 44, 34), QColor(14, 30, 20), 1.0);
    Fill(p, Top(U0 + 7, V0 + 7, U1 - 7, V0 + 15, H1), QColor(176, 208, 140), QColor(120, 150, 96),
         0.6);
    for (int i = 0; i < 4; ++i) {
        const double u = U1 - 11 - i * 6;
        Line(p, Iso(u, V0 + 9, H1), Iso(u, V0 + 13, H1), QColor(40, 60, 40), 1.3);
    }

    // Keys, four by four.
    const double keyU = (U1 - U0 - 10) / 4, keyV = (V1 - V0 - 26) / 4;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const double u0 = U0 + 5 + col * keyU + 1.2, v0 = V0 + 21 + row * keyV + 1.2;
            const double u1 = u0 + keyU - 2.4, v1 = v0 + keyV - 2.4;
            const bool operation = col == 3;
            const QColor key = operation ? QColor(245, 166, 60) : QColor(236, 244, 236);
            Fill(p, Front(u0, u1, v1, H1, H1 + 1.6), key.darker(140), key.darker(170), 0.5);
            Fill(p, Top(u0, v0, u1, v1, H1 + 1.6), key, key.darker(150), 0.6);
        }
}

QImage Draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    DrawStack(p);
    DrawCalculator(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = Draw(128).save(folder + "/about.png") && Draw(256).save(folder + "/splash.png");
    if (!ok)
        std::fprintf(stderr, "draw-pictures: cannot write into %s\n", qPrintable(folder));
    return ok ? 0 : 1;
}
