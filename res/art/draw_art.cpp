// Draws the window's pictures: page backgrounds and page pictures for the three languages, the
// button pictures with their _01 (normal), _02 (pointer over) and _03 (selected) states, check
// boxes, radios, marks, slider parts and the gun pictures, each at 1x and @2x. Writes them into the
// folder given on the command line together with art.qrc, the resource list the window compiles.
//
// usage: draw_art OUTPUT_FOLDER   (runs on the offscreen platform; needs no display)

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {

// The background colour that the window leaves see-through.
const QColor kSeeThrough(0x80, 0x00, 0x00);
const QColor kPanelTop(0x1b, 0x1e, 0x26);
const QColor kPanelBottom(0x0d, 0x0f, 0x14);
const QColor kFrame(0x3a, 0x40, 0x4e);
const QColor kAccent(0xe6, 0x28, 0x3c);  // the buttons' accent, shared by all languages
const QColor kText(0xd6, 0xdb, 0xe4);

// Each language's accent colours the background's glow, the header rule, the subtitle and the
// panels' top strokes, and its title is drawn under the wordmark. main picks an entry as
// kBrands[language - 1], so the order here is the order of languages 1 to 3.
struct Brand {
  QColor accent;
  QString title;
};
// Each language draws its own wordmark line and accent.
const Brand kBrands[] = {
    {QColor(0xe6, 0x28, 0x3c), "KV90 GAMING MOUSE"},
    {QColor(0x00, 0xbe, 0xe6), "USB GAMING MOUSE"},
    {QColor(0xff, 0xa0, 0x14), "MAROVELTA GAMING MOUSE"},
};

using Painter = std::function<void(QPainter&, int width, int height)>;

// folder receives the pictures, and files collects every written file name in the order drawn.
// WriteResourceList lists exactly what is in files, so every Draw has to run before it.
struct Output {
  QString folder;
  QStringList files;

  // Paints `paint` at its size in logical pixels, once at 1x and once at 2x.
  void Draw(const QString& name, int width, int height, const Painter& paint,
            bool antialias = true) {
    // The painter is scaled by the same factor as the image, so `paint` works in logical pixels
    // either way. For example, 110 by 30 gives a 110x30 .png and a 220x60 @2x.png.
    for (int scale : {1, 2}) {
      QImage image(width * scale, height * scale, QImage::Format_ARGB32);
      // The image starts transparent, so any pixel the painter never touches stays see-through in
      // the saved PNG.
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, antialias);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.scale(scale, scale);
      paint(painter, width, height);
      // Ends the painting before the image is saved.
      painter.end();
      const QString file = name + (scale == 2 ? "@2x.png" : ".png");
      // A failed save stops the whole run with status 1, so art.qrc is never written for a set of
      // pictures that is incomplete.
      if (!image.save(folder + "/" + file)) {
        std::fprintf(stderr, "draw_art: cannot write %s\n", qPrintable(file));
        std::exit(1);
      }
      // Both scales are recorded: the 1x name first, then the @2x name.
      files << file;
    }
  }

  // Writes every collected file under the /art prefix. Returns false if the file cannot be opened
  // or the stream does not report Ok after writing.
  bool WriteResourceList() const {
    QFile qrc(folder + "/art.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/art\">\n";
    for (const QString& file : files) out << "    <file>" << file << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
  }
};

// Sizes are set in pixels rather than points, so text follows the painter's scale like every other
// shape. The weight defaults to bold, and letters are spaced to 110 percent.
QFont Font(int pixel_size, int weight = QFont::Bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(pixel_size);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setLetterSpacing(QFont::PercentageSpacing, 110);
  return font;
}

// A panel with two cut corners, the shape every frame of the look shares.
QPainterPath CutPanel(QRectF r, qreal cut) {
  // The path runs clockwise from just after the top-left cut, squaring the top-right and
  // bottom-left corners and cutting the other two. For example, rect (0,0,100,40) with cut 10
  // gives the points (10,0), (100,0), (100,30), (90,40), (0,40), (0,10).
  QPainterPath path;
  path.moveTo(r.left() + cut, r.top());
  path.lineTo(r.right(), r.top());
  path.lineTo(r.right(), r.bottom() - cut);
  path.lineTo(r.right() - cut, r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.lineTo(r.left(), r.top() + cut);
  path.closeSubpath();
  return path;
}

// alpha scales the fill's opacity of 235. For example, 0.55 gives 129 and 0.9 gives 211; the
// outline and the accent stroke stay opaque.
void FramedPanel(QPainter& p, QRectF r, qreal cut, const QColor& accent, qreal alpha = 1.0) {
  QLinearGradient fill(r.topLeft(), r.bottomLeft());
  fill.setColorAt(0, QColor(0x1a, 0x1d, 0x25, int(235 * alpha)));
  fill.setColorAt(1, QColor(0x10, 0x12, 0x18, int(235 * alpha)));
  p.setPen(QPen(kFrame, 1));
  p.setBrush(fill);
  p.drawPath(CutPanel(r, cut));
  p.setPen(QPen(accent, 2));
  // The 60-pixel accent stroke starts at left + cut because that is where the panel's top edge
  // begins.
  p.drawLine(QPointF(r.left() + cut, r.top()), QPointF(r.left() + cut + 60, r.top()));
}

// A textured cut-corner plate on the see-through colour: the outline is drawn without
// smoothing so that no pixel mixes the see-through colour, then the painter stays clipped to the
// plate with smoothing on. Returns the plate's outline.
QPainterPath SeeThroughPlate(QPainter& p, int w, int h, QRectF plate_rect, qreal cut) {
  // The whole picture is filled with the see-through colour first, so everything outside the plate
  // keeps it.
  p.fillRect(QRect(0, 0, w, h), kSeeThrough);
  // With smoothing off, every edge pixel is either plate or see-through, never a blend the window
  // could not key out.
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPainterPath plate = CutPanel(plate_rect, cut);
  QLinearGradient fill(0, 0, 0, h);
  fill.setColorAt(0, kPanelTop);
  fill.setColorAt(1, kPanelBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(plate);
  // The clip is left on for the caller, so later glows and strokes cannot reach the see-through
  // pixels.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipPath(plate);
  // Fine diagonal texture.
  p.setPen(QPen(QColor(255, 255, 255, 6), 1));
  // Each line runs from (x, h) to (x + h, 0). Starting at -h lets the first diagonal end at the
  // top-left corner, so the whole width is covered at a spacing of 14.
  for (int x = -h; x < w; x += 14) p.drawLine(x, h, x + h, 0);
  return plate;
}

// The window background: a dark cut-corner plate on the see-through colour, with the header,
// the navigation column and the content frame.
Painter Background(const Brand& brand) {
  return [brand](QPainter& p, int w, int h) {
    // The plate is inset 6 on each side with a 28 cut. For 1031 by 661, that is a 1019 by 649
    // plate at (6,6).
    const QPainterPath plate = SeeThroughPlate(p, w, h, QRectF(6, 6, w - 12, h - 12), 28);
    // Glow behind the content area.
    QRadialGradient glow(QPointF(w * 0.58, h * 0.45), w * 0.45);
    QColor accent_glow = brand.accent;
    accent_glow.setAlpha(34);
    glow.setColorAt(0, accent_glow);
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(QRect(0, 0, w, h), glow);
    // Header band.
    QLinearGradient header(0, 6, 0, 76);
    header.setColorAt(0, QColor(0x22, 0x26, 0x30));
    header.setColorAt(1, QColor(0x14, 0x16, 0x1c));
    p.fillRect(QRect(6, 6, w - 12, 70), header);
    // The rule under the header is in the accent up to 42 percent of the width and in the frame
    // colour from there on.
    p.setPen(QPen(brand.accent, 2));
    p.drawLine(QPointF(6, 76), QPointF(w * 0.42, 76));
    p.setPen(QPen(kFrame, 1));
    p.drawLine(QPointF(w * 0.42, 76), QPointF(w - 6, 76));
    // Wordmark.
    p.setPen(kText);
    p.setFont(Font(26, QFont::Black));
    p.drawText(QRectF(40, 14, 400, 34), Qt::AlignLeft | Qt::AlignVCenter, "ZELT507K");
    p.setPen(brand.accent);
    p.setFont(Font(11, QFont::DemiBold));
    p.drawText(QRectF(42, 46, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, brand.title);
    // Navigation column and content frame.
    FramedPanel(p, QRectF(22, 92, 140, 446), 14, brand.accent);
    FramedPanel(p, QRectF(176, 88, 824, 456), 18, brand.accent, 0.55);
    p.setPen(QPen(kFrame, 1));
    p.drawLine(QPointF(176, 548), QPointF(1000, 548));
    // Bottom strip where the hint line sits.
    p.setPen(QColor(0x6e, 0x76, 0x86));
    p.setFont(Font(9, QFont::Normal));
    p.drawText(QRectF(40, 604, 120, 40), Qt::AlignLeft | Qt::AlignVCenter, "CONFIG UTILITY");
  };
}

// Page 1: the mouse seen from above with each button's number where it sits and a line to the
// row of its label.
void MousePicture(QPainter& p, int w, int h) {
  // The centre sits 6 below the middle. The body is a 156 by 320 rounded rectangle around it.
  const QPointF centre(w / 2.0, h / 2.0 + 6);
  QPainterPath body;
  body.addRoundedRect(QRectF(centre.x() - 78, centre.y() - 160, 156, 320), 72, 90);
  QLinearGradient shade(centre.x() - 80, 0, centre.x() + 80, 0);
  shade.setColorAt(0, QColor(0x2a, 0x2e, 0x38));
  shade.setColorAt(0.5, QColor(0x3a, 0x3f, 0x4c));
  shade.setColorAt(1, QColor(0x22, 0x25, 0x2e));
  p.setPen(QPen(QColor(0x55, 0x5c, 0x6c), 2));
  p.setBrush(shade);
  p.drawPath(body);
  p.setPen(QPen(QColor(0x12, 0x14, 0x19), 2));
  // These two dark lines split the body's front: one runs down from the top for 110, and one runs
  // across at centre minus 50.
  p.drawLine(QPointF(centre.x(), centre.y() - 160), QPointF(centre.x(), centre.y() - 50));
  p.drawLine(QPointF(centre.x() - 76, centre.y() - 50), QPointF(centre.x() + 76, centre.y() - 50));
  p.setBrush(QColor(0x14, 0x16, 0x1b));
  p.drawRoundedRect(QRectF(centre.x() - 9, centre.y() - 130, 18, 40), 8, 8);  // wheel
  // The lit logo.
  QRadialGradient logo(QPointF(centre.x(), centre.y() + 70), 40);
  logo.setColorAt(0, QColor(0xe6, 0x28, 0x3c, 200));
  logo.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(logo);
  p.drawEllipse(QPointF(centre.x(), centre.y() + 70), 40, 40);
  // Button spots, numbered, joined to their label rows (labels 150 wide at x 20 and 510, rows
  // 36 + 60 · k, in this picture's coordinates).
  struct Spot {
    QPointF at;
    int row;
    bool left;
  };
  const Spot spots[] = {
      {{centre.x() - 40, centre.y() - 120}, 0, true},
      {{centre.x(), centre.y() - 74}, 0, false},
      {{centre.x() + 40, centre.y() - 120}, 1, false},
      {{centre.x() - 72, centre.y() - 20}, 1, true},
      {{centre.x() - 72, centre.y() + 16}, 2, true},
      {{centre.x(), centre.y() - 32}, 2, false},
      {{centre.x() - 60, centre.y() + 60}, 3, true},
      {{centre.x() + 60, centre.y() + 60}, 3, false},
      {{centre.x(), centre.y() + 130}, 4, true},
  };
  p.setFont(Font(10, QFont::Bold));
  // The count of 9 matches spots, and the number drawn is i + 1, so the numbering follows the
  // array's order.
  for (int i = 0; i < 9; ++i) {
    const Spot& s = spots[i];
    // The row's height is 36 + 60 · row + 15. For example, row 2 gives 171.
    const double row_y = 36 + 60 * s.row + 15;
    // Left labels span x 20 to 170, so lines end at 172. On the 680-wide picture, right lines end
    // at 680 - 172 = 508, just before the labels at 510.
    const QPointF end(s.left ? 172 : w - 172, row_y);
    p.setPen(QPen(QColor(0x6e, 0x76, 0x86, 160), 1, Qt::DashLine));
    // Each leader steps 12 out sideways to the row's height and then runs level to the label.
    p.drawLine(s.at, QPointF(s.at.x() + (s.left ? -12 : 12), row_y));
    p.drawLine(QPointF(s.at.x() + (s.left ? -12 : 12), row_y), end);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(QColor(0x10, 0x12, 0x18));
    // The spot is drawn after its lines, so the circle covers where they start.
    p.drawEllipse(s.at, 10, 10);
    p.setPen(kText);
    p.drawText(QRectF(s.at.x() - 10, s.at.y() - 10, 20, 20), Qt::AlignCenter,
               QString::number(i + 1));
  }
}

// Pages 2 to 5: framed sections with a heading strip each.
Painter Sections(const Brand& brand, QList<QRectF> sections) {
  // The picture's width and height are ignored; the section rectangles are already in its logical
  // coordinates.
  return [brand, sections](QPainter& p, int, int) {
    for (const QRectF& r : sections) FramedPanel(p, r, 12, brand.accent, 0.9);
  };
}

// A skinned button: a cut-corner plate, brighter under the pointer, lit when selected.
Painter ButtonPlate(int state) {
  // State 1 is normal, 2 is pointer over and 3 is selected, matching the _01 to _03 suffixes.
  return [state](QPainter& p, int w, int h) {
    // The half-pixel inset puts the 1-wide outline on whole pixels at 1x and keeps it inside the
    // image.
    const QRectF r(0.5, 0.5, w - 1, h - 1);
    QLinearGradient fill(0, 0, 0, h);
    if (state == 3) {
      fill.setColorAt(0, kAccent.lighter(115));
      fill.setColorAt(1, kAccent.darker(150));
    } else {
      fill.setColorAt(0, state == 2 ? QColor(0x34, 0x39, 0x46) : QColor(0x26, 0x2a, 0x34));
      fill.setColorAt(1, state == 2 ? QColor(0x22, 0x26, 0x30) : QColor(0x17, 0x19, 0x20));
    }
    p.setBrush(fill);
    // The outline is in the accent for states 2 and 3 and in the frame colour only for state 1.
    p.setPen(QPen(state == 1 ? kFrame : kAccent, 1));
    p.drawPath(CutPanel(r, h / 4.0));
    // Unselected plates get a short underline, a fifth of the width long. The selected plate has
    // none because its whole fill is the accent.
    if (state != 3) {
      p.setPen(QPen(state == 2 ? kAccent : QColor(0x50, 0x57, 0x66), 2));
      p.drawLine(QPointF(3, h - 2), QPointF(3 + w / 5.0, h - 2));
    }
  };
}

Painter Glyph(int state, bool exit_glyph) {
  // In state 1 the square is dark; in the other states it is the accent. With exit_glyph it gets a
  // cross inset 6, otherwise a single line near the bottom.
  return [state, exit_glyph](QPainter& p, int w, int h) {
    p.setPen(Qt::NoPen);
    p.setBrush(state == 1 ? QColor(0x26, 0x2a, 0x34) : kAccent);
    p.drawRoundedRect(QRectF(0, 0, w, h), 3, 3);
    p.setPen(QPen(kText, 2, Qt::SolidLine, Qt::RoundCap));
    if (exit_glyph) {
      p.drawLine(QPointF(6, 6), QPointF(w - 6, h - 6));
      p.drawLine(QPointF(w - 6, 6), QPointF(6, h - 6));
    } else {
      p.drawLine(QPointF(5, h - 6), QPointF(w - 5, h - 6));
    }
  };
}

Painter WebPlate(int state) {
  return [state](QPainter& p, int w, int h) {
    // The plate states are swapped here. File state 2 draws the lit plate (3), and file state 3
    // draws the pointer-over plate (2).
    ButtonPlate(state == 3 ? 2 : (state == 2 ? 3 : 1))(p, w, h);
    p.setPen(QPen(kText, 1.5));
    p.setBrush(Qt::NoBrush);
    // The mark sits 16 in from the left: a circle of radius 8, a narrow ellipse inside it and a
    // level line through them.
    const QPointF c(16, h / 2.0);
    p.drawEllipse(c, 8, 8);
    p.drawEllipse(c, 3.5, 8);
    p.drawLine(QPointF(c.x() - 8, c.y()), QPointF(c.x() + 8, c.y()));
  };
}

Painter CheckBox(bool on) {
  return [on](QPainter& p, int w, int h) {
    p.setPen(QPen(on ? kAccent : QColor(0x6e, 0x76, 0x86), 1.2));
    p.setBrush(QColor(0x12, 0x14, 0x19));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 3, 3);
    if (on) {
      p.setPen(QPen(kAccent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      // The tick runs from the left middle down and then up to the top right. At 16 by 16 that is
      // (4,8), (6.4,11.5), (12.5,4).
      p.drawPolyline(
          QPolygonF({QPointF(4, h / 2.0), QPointF(w / 2.5, h - 4.5), QPointF(w - 3.5, 4)}));
    }
  };
}

Painter Radio(bool on) {
  return [on](QPainter& p, int w, int h) {
    p.setPen(QPen(on ? kAccent : QColor(0x6e, 0x76, 0x86), 1.2));
    p.setBrush(QColor(0x12, 0x14, 0x19));
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    if (on) {
      p.setPen(Qt::NoPen);
      p.setBrush(kAccent);
      // The dot is inset 4 on each side, so a 15-wide radio gets a 7-wide dot.
      p.drawEllipse(QRectF(4, 4, w - 8, h - 8));
    }
  };
}

Painter Segment(bool lit) {
  return [lit](QPainter& p, int w, int h) {
    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, lit ? kAccent.lighter(120) : QColor(0x2a, 0x2e, 0x38));
    fill.setColorAt(1, lit ? kAccent.darker(140) : QColor(0x1a, 0x1d, 0x24));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The cut-corner bar leaves 2 pixels above and below within the segment's height.
    p.drawPath(CutPanel(QRectF(1, 2, w - 2, h - 4), 4));
  };
}

void ColourFrame(QPainter& p, int w, int h) {
  p.setPen(QPen(QColor(0x8a, 0x92, 0xa2), 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 3, 3);
}

void SliderRuler(QPainter& p, int w, int h) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x2a, 0x2e, 0x38));
  p.drawRect(QRectF(0, h / 2.0 - 2, w, 4));
  p.setBrush(QColor(0x50, 0x57, 0x66));
  // A 4-high track crosses the middle, with a 1-wide mark below its centre.
  p.drawRect(QRectF(w / 2.0 - 0.5, h / 2.0 + 4, 1, 4));
}

void SliderThumb(QPainter& p, int w, int h) {
  // The gradient's centre is 2 up and left of the middle, so the thumb is brightest there; the
  // accent ring is inset 2.
  QRadialGradient fill(QPointF(w / 2.0 - 2, h / 2.0 - 2), w / 2.0);
  fill.setColorAt(0, QColor(0xff, 0xff, 0xff));
  fill.setColorAt(1, QColor(0xb0, 0xb6, 0xc2));
  p.setPen(QPen(kAccent, 3));
  p.setBrush(fill);
  p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
}

Painter Gun(int number, bool selected) {
  return [number, selected](QPainter& p, int w, int h) {
    ButtonPlate(selected ? 3 : 1)(p, w, h);
    p.setPen(QPen(kText, 2));
    p.setBrush(Qt::NoBrush);
    // A rifle silhouette.
    QPainterPath rifle;
    // The silhouette's right-hand points are measured from w, so it stretches with the picture's
    // width. The number sits in the top-right 22 by 14.
    rifle.moveTo(14, h / 2.0 - 4);
    rifle.lineTo(w - 30, h / 2.0 - 4);
    rifle.lineTo(w - 14, h / 2.0 - 8);
    rifle.lineTo(w - 14, h / 2.0);
    rifle.lineTo(w - 40, h / 2.0 + 2);
    rifle.lineTo(w - 46, h / 2.0 + 14);
    rifle.lineTo(w - 54, h / 2.0 + 14);
    rifle.lineTo(w - 54, h / 2.0 + 2);
    rifle.lineTo(30, h / 2.0 + 2);
    rifle.lineTo(22, h / 2.0 + 12);
    rifle.lineTo(12, h / 2.0 + 12);
    rifle.closeSubpath();
    p.drawPath(rifle);
    p.setFont(Font(10));
    p.drawText(QRectF(w - 26, 4, 22, 14), Qt::AlignRight, QString::number(number));
  };
}

Painter Square(int size_marker) {
  return [size_marker](QPainter& p, int w, int h) {
    // The number drawn is the mode number; main chooses each square's side.
    FramedPanel(p, QRectF(1, 1, w - 2, h - 2), 6, kAccent);
    p.setPen(kText);
    p.setFont(Font(12));
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QString::number(size_marker));
  };
}

Painter Plain(const QColor& accent) {
  return [accent](QPainter& p, int w, int h) {
    FramedPanel(p, QRectF(1, 1, w - 2, h - 2), 12, accent);
  };
}

// The key and input dialogs' frame: a cut-corner plate on the see-through colour (which the
// dialogs leave out of their shape), with an accent under the title row.
void DialogFrame(QPainter& p, int w, int h) {
  // The plate covers the whole picture, so only the two cut corners stay see-through.
  const QPainterPath plate = SeeThroughPlate(p, w, h, QRectF(0, 0, w, h), 16);
  QRadialGradient glow(QPointF(w * 0.5, h * 0.1), w * 0.6);
  QColor accent_glow = kAccent;
  accent_glow.setAlpha(30);
  glow.setColorAt(0, accent_glow);
  glow.setColorAt(1, Qt::transparent);
  p.fillRect(QRect(0, 0, w, h), glow);
  p.setPen(QPen(kFrame, 2));
  p.setBrush(Qt::NoBrush);
  // The plate's clip is still on, so only the inner part of the 2-wide outline is painted.
  p.drawPath(plate);
  p.setPen(QPen(kAccent, 2));
  // The title-row rule at y 52 is in the accent for 30 percent of the width and in the frame
  // colour for the rest.
  p.drawLine(QPointF(20, 52), QPointF(20 + w * 0.3, 52));
  p.setPen(QPen(kFrame, 1));
  p.drawLine(QPointF(20 + w * 0.3, 52), QPointF(w - 20, 52));
}

// The icons of the macro content list's line types 0..8: a delay's clock, a key press (filled
// triangle down) and release (up), the X moves' arrows right and left, the Y moves' down and up,
// the repeat's start (a loop) and end (a stop square).
Painter MacroLineIcon(int type) {
  return [type](QPainter& p, int w, int h) {
    p.setPen(QPen(kFrame, 1));
    p.setBrush(QColor(0x1b, 0x1e, 0x26));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 3, 3);
    const QPointF c(w / 2.0, h / 2.0);
    // Everything is drawn in units of s. At 22 wide, s is about 6.2.
    const qreal s = w * 0.28;
    // Only the delay's clock is drawn in the text colour; the other types use the accent.
    p.setPen(QPen(type == 0 ? kText : kAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The shaft runs from c - dir·s to the tip. The two head strokes go back 0.6·s and out 0.6·s
    // along the perpendicular side. For example, dir (1,0) has side (0,1).
    auto arrow = [&](QPointF dir) {
      const QPointF tip = c + dir * s;
      const QPointF side(-dir.y(), dir.x());
      p.drawLine(c - dir * s, tip);
      p.drawLine(tip, tip - dir * s * 0.6 + side * s * 0.6);
      p.drawLine(tip, tip - dir * s * 0.6 - side * s * 0.6);
    };
    // With down = 1 the apex is below the centre; with -1 the triangle is flipped to point up.
    auto triangle = [&](qreal down) {
      p.setBrush(kText);
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({c + QPointF(-s, -s * 0.6 * down), c + QPointF(s, -s * 0.6 * down),
                               c + QPointF(0, s * 0.8 * down)}));
    };
    switch (type) {
      case 0:
        p.drawEllipse(c, s, s);
        p.drawLine(c, c + QPointF(0, -s * 0.7));
        p.drawLine(c, c + QPointF(s * 0.5, 0));
        break;
      case 1:
        triangle(1);
        break;
      case 2:
        triangle(-1);
        break;
      case 3:
        arrow({1, 0});
        break;
      case 4:
        arrow({-1, 0});
        break;
      case 5:
        arrow({0, 1});
        break;
      case 6:
        arrow({0, -1});
        break;
      case 7:
        // Qt angles are in sixteenths of a degree. The arc starts at the top and sweeps 270
        // degrees anticlockwise, leaving the top-right quarter open, and the two strokes form its
        // head.
        p.drawArc(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s), 90 * 16, 270 * 16);
        p.drawLine(c + QPointF(0, -s), c + QPointF(s * 0.5, -s * 1.4));
        p.drawLine(c + QPointF(0, -s), c + QPointF(s * 0.5, -s * 0.6));
        break;
      // Type 8, or any higher value, draws the filled square.
      default:
        p.setBrush(kAccent);
        p.drawRect(QRectF(c.x() - s * 0.7, c.y() - s * 0.7, s * 1.4, s * 1.4));
        break;
    }
  };
}

void Icon(QPainter& p, int w, int h) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x14, 0x16, 0x1b));
  p.drawPath(CutPanel(QRectF(2, 2, w - 4, h - 4), w / 5.0));
  p.setPen(QPen(kAccent, w / 12.0));
  p.setBrush(Qt::NoBrush);
  // The stroke goes across the top, diagonally down to the bottom left, then across the bottom,
  // with a width of w / 12.
  p.drawPolyline(QPolygonF({QPointF(w * 0.28, h * 0.28), QPointF(w * 0.72, h * 0.28),
                            QPointF(w * 0.28, h * 0.72), QPointF(w * 0.72, h * 0.72)}));
}

void Logo(QPainter& p, int w, int h) {
  p.setPen(kText);
  // The font's pixel size is half the height, so 44 high gives 22.
  p.setFont(Font(h / 2, QFont::Black));
  p.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignVCenter, "ZELT507K");
  p.setPen(QPen(kAccent, 3));
  p.drawLine(QPointF(2, h - 3), QPointF(w * 0.4, h - 3));
}

}  // namespace

int main(int argc, char** argv) {
  // The application comes first because text drawing needs it, and it takes Qt's own options out
  // of argc and argv before the count is checked.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw_art OUTPUT_FOLDER\n");
    // A wrong argument count exits with 2; failures to create or write exit with 1.
    return 2;
  }
  Output out{QString::fromLocal8Bit(argv[1]), {}};
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(out.folder)) {
    std::fprintf(stderr, "draw_art: cannot create %s\n", argv[1]);
    return 1;
  }

  for (int language = 1; language <= 3; ++language) {
    const Brand& brand = kBrands[language - 1];
    // Every page picture gets a language prefix, L1_ to L3_, including Back1, whose drawing does
    // not depend on the language.
    const QString l = QString("L%1_").arg(language);
    out.Draw(l + "BackGround", 1031, 661, Background(brand));
    out.Draw(l + "Back1", 680, 380, MousePicture);
    out.Draw(l + "Back2", 800, 374,
             Sections(brand, {QRectF(8, 0, 484, 370), QRectF(500, 0, 292, 140),
                              QRectF(500, 148, 292, 222)}));
    out.Draw(l + "Back3", 800, 374,
             Sections(brand, {QRectF(8, 0, 784, 168), QRectF(8, 176, 784, 194)}));
    out.Draw(l + "Back4", 800, 374,
             Sections(brand, {QRectF(8, 0, 300, 370), QRectF(316, 0, 476, 370)}));
    out.Draw(l + "Back5", 720, 650, Sections(brand, {QRectF(4, 4, 712, 642)}));
  }
  // Back6 is drawn for language 1 only.
  out.Draw("L1_Back6", 800, 374, Sections(kBrands[0], {QRectF(8, 0, 784, 370)}));

  for (int state = 1; state <= 3; ++state) {
    const QString s = QString("_0%1").arg(state);
    out.Draw("SetS" + s, 110, 30, ButtonPlate(state));
    out.Draw("BtnS" + s, 110, 30, ButtonPlate(state));
    out.Draw("KeyS" + s, 150, 30, ButtonPlate(state));
    out.Draw("ExitS" + s, 20, 20, Glyph(state, true));
    out.Draw("MiniS" + s, 20, 20, Glyph(state, false));
    out.Draw("WebS" + s, 147, 31, WebPlate(state));
    out.Draw("MacroBtnS" + s, 44, 27, ButtonPlate(state));
  }
  for (int state = 1; state <= 4; ++state) {
    // MacroS has a fourth state, drawn as the selected plate.
    out.Draw(QString("MacroS_0%1").arg(state), 110, 30, ButtonPlate(state == 4 ? 3 : state));
  }
  out.Draw("CbS_D", 16, 16, CheckBox(false));
  out.Draw("CbS_E", 16, 16, CheckBox(true));
  out.Draw("RdS_D", 15, 15, Radio(false));
  out.Draw("RdS_E", 15, 15, Radio(true));
  out.Draw("Bar1_D", 26, 18, Segment(false));
  out.Draw("Bar1_E", 26, 18, Segment(true));
  out.Draw("Bar2_D", 20, 18, Segment(false));
  out.Draw("Bar2_E", 20, 18, Segment(true));
  out.Draw("Col_F", 21, 26, ColourFrame);
  out.Draw("Slider_Ruler", 25, 25, SliderRuler);
  out.Draw("Slider_Thumb", 23, 23, SliderThumb);
  // Seven guns are drawn, each with _01 unselected and _02 selected.
  for (int gun = 1; gun <= 7; ++gun) {
    out.Draw(QString("Gun%1_01").arg(gun), 120, 56, Gun(gun, false));
    out.Draw(QString("Gun%1_02").arg(gun), 120, 56, Gun(gun, true));
  }
  // The side for mode m is gun_mode_sizes[m - 1]. For example, mode 5 is 62 by 62.
  const int gun_mode_sizes[] = {42, 52, 42, 52, 62};
  for (int mode = 1; mode <= 5; ++mode) {
    const int side = gun_mode_sizes[mode - 1];
    out.Draw(QString("GunMode%1").arg(mode), side, side, Square(mode));
  }
  for (const char* name : {"InsertDelayBase", "InsertKeyBase", "InsertXYBase"}) {
    out.Draw(name, 207, 162, Plain(kAccent));
  }
  // Types 0 to 8 cover every case of the icon's switch.
  for (int type = 0; type <= 8; ++type) {
    out.Draw(QString("MacroLine_%1").arg(type), 22, 22, MacroLineIcon(type));
  }
  out.Draw("MSG", 1000, 660, Plain(kAccent));
  out.Draw("Msg", 320, 200, DialogFrame);
  out.Draw("Icon", 64, 64, Icon);
  out.Draw("Logo", 220, 44, Logo);

  // The list is written last, so it names every picture drawn above.
  if (!out.WriteResourceList()) {
    std::fprintf(stderr, "draw_art: cannot write art.qrc\n");
    return 1;
  }
  return 0;
}
