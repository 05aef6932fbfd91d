/*
 * Builds the shared frame of the skinned dialogs: the constructor sizes and shapes the window from
 * the frame picture, a subclass adds its captions, field and buttons through the Add helpers,
 * ApplySkin then places them by object name, and Open installs the key filter and shows the
 * dialog. The finished_ flag decides what a close means: Abandon and CloseWithResult set it before
 * closing, so closeEvent calls Dismissed only when the close mark or the window system closes the
 * dialog.
 */
#include "gui/skin_dialog.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QWindow>

#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_style.h"

namespace zelt::gui {
namespace {

// Frame pixels of exactly this colour fall outside the mask, so the window has holes there.
const QColor kSeeThrough(0x80, 0x00, 0x00);
constexpr char kFramePicture[] = "Msg";

// The look of the controls the skin does not draw: the field and the modifier boxes.
constexpr char kControlStyle[] =
    "QLineEdit { background: #0d0f14; border: 1px solid #3a404e; border-radius: 2px;"
    " padding: 3px; selection-background-color: #e6283c; }"
    "QLineEdit:focus { border-color: #e6283c; }"
    "QCheckBox { spacing: 6px; background: transparent; }"
    "QCheckBox::indicator { width: 16px; height: 16px; }"
    "QCheckBox::indicator:unchecked { image: url(:/art/CbS_D.png); }"
    "QCheckBox::indicator:checked { image: url(:/art/CbS_E.png); }";

}  // namespace

SkinDialog::SkinDialog(const QString& object_name, QWidget& owner, const Language& language,
                       int drop)
    : QWidget(&owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      language_(language),
      drop_(drop) {
  setObjectName(object_name);
  // The widget is deleted after it closes, so nothing may use a pointer to it after close().
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::NonModal);
  setStyleSheet(kControlStyle);
  QFont font = this->font();
  // The language's font is tried first, and DejaVu Sans for any glyph it lacks.
  font.setFamilies({QString::fromStdString(language_.FontName()), "DejaVu Sans"});
  setFont(font);
  // The frame picture sets the size, and its see-through pixels the outline.
  setFixedSize(ArtPixmap(kFramePicture).deviceIndependentSize().toSize());
  // If the frame picture cannot be loaded, no mask is set and the window stays rectangular.
  const QImage frame(QString(":/art/%1.png").arg(kFramePicture));
  if (!frame.isNull()) {
    setMask(QBitmap::fromPixmap(
        QPixmap::fromImage(frame).createMaskFromColor(kSeeThrough, Qt::MaskInColor)));
  }
}

// language_ is a copy held by the dialog, so texts come from the language it was built with.
QString SkinDialog::Text(std::string_view string_id) const {
  return QString::fromStdString(language_.Text(string_id));
}

QLabel* SkinDialog::AddCaption(const QString& name, std::string_view string_id) {
  auto* caption = new QLabel(Text(string_id), this);
  caption->setObjectName(name);
  return caption;
}

// Only the last field added is remembered; Open gives that one the keyboard.
QLineEdit* SkinDialog::AddField(const QString& name) {
  field_ = new QLineEdit(this);
  field_->setObjectName(name);
  return field_;
}

// mid(3) drops the first three characters, so "IB_Close" gives "Img_Close". The picture is created
// first, so the label, a later sibling, lies above it and gets the pointer. The family has no
// selected state; its third picture shows after a click.
SkinLabel* SkinDialog::AddPictureButton(const QString& name, const QString& pictures) {
  // The picture under IB_Confirm is Img_Confirm, and so on.
  auto* picture = new SkinPicture("Img_" + name.mid(3), this);
  return new SkinLabel(name, picture,
                       {pictures + "_01", pictures + "_02", QString(), pictures + "_03"}, this);
}

SkinLabel* SkinDialog::AddButton(const QString& name, std::string_view caption_id,
                                 std::function<void()> action) {
  SkinLabel* button = AddPictureButton(name, "BtnS");
  button->setText(Text(caption_id));
  connect(button, &SkinLabel::clicked, this, std::move(action));
  return button;
}

void SkinDialog::AddCloseMark() {
  SkinLabel* mark = AddPictureButton("IB_Close", "ExitS");
  connect(mark, &SkinLabel::clicked, this, &QWidget::close);
}

// Text styles are applied before placement, so adjustSize below measures text in its final font
// size.
void SkinDialog::ApplySkin(const SkinLayout& layout) {
  for (const SkinTextStyle& style : layout.styles) ApplySkinTextStyle(*this, style);
  for (const SkinPlacement& placement : layout.placements) {
    auto* control = findChild<QWidget*>(QString::fromStdString(placement.control));
    // A control the skin names but this dialog lacks is skipped.
    if (!control) continue;
    // Captions and boxes take the size of their text; buttons the size of their picture.
    auto* button = qobject_cast<SkinLabel*>(control);
    // A caption or box is fitted to its text first; a placement width, if given, then overrides
    // that width.
    if (!button) control->adjustSize();
    QRect geometry = control->geometry();
    if (placement.left) geometry.moveLeft(*placement.left);
    if (placement.top) geometry.moveTop(*placement.top);
    if (placement.width) geometry.setWidth(*placement.width);
    control->setGeometry(geometry);
    // The picture is a sibling of the label, not its child, so it must be moved too to stay under
    // it.
    if (button && button->picture()) button->picture()->move(geometry.topLeft());
  }
}

void SkinDialog::Open() {
  installEventFilter(this);
  // Only children existing now get the filter: a control added after Open does not pass its keys
  // to KeyPressed.
  for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);
  const QRect owner = parentWidget()->frameGeometry();
  move(owner.x() + (owner.width() - width()) / 2,
       owner.y() + (owner.height() - height()) / 2 + drop_);
  show();
  raise();
  activateWindow();
  // Without a field the keyboard stays wherever activation puts it.
  if (field_) field_->setFocus();
}

void SkinDialog::Abandon() {
  finished_ = true;
  close();
}

void SkinDialog::CloseWithResult() {
  finished_ = true;
  close();
}

bool SkinDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) return KeyPressed(*static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

void SkinDialog::closeEvent(QCloseEvent* event) {
  // The flag makes Dismissed run at most once, and never after Abandon or CloseWithResult.
  if (!finished_) {
    finished_ = true;
    Dismissed();
  }
  event->accept();
}

void SkinDialog::mousePressEvent(QMouseEvent* event) {
  // The background moves the dialog, as the main window's does.
  QWindow* handle = windowHandle();
  // The window system takes over the move; there is no handle before the dialog was first shown.
  if (handle && event->button() == Qt::LeftButton) handle->startSystemMove();
  QWidget::mousePressEvent(event);
}

void SkinDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), ArtPixmap(kFramePicture));
}

}  // namespace zelt::gui
