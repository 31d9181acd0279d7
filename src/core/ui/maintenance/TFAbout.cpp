/*
 * Builds the about dialog: a painted product picture beside the product title, the version, the
 * release date, the database library text, and a grid with the server and the database alias read
 * from the data module. A left click on the picture closes the dialog. It does so by walking up
 * the picture's parents to the nearest TFAbout. The library line is filled only when the data
 * module is connected, and is left empty otherwise.
 */
#include "core/ui/maintenance/TFAbout.h"

#include "core/DataModule.h"
#include "core/Version.h"
#include "core/maintenance/AboutInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The product's picture: a staff with the program's initial. Clicking it
// closes the window it is in.
class AboutPicture final : public QWidget {
    // Closes the about window itself, not the window that holds it (inside
    // the main window's work area, window() is the main window).
    void closeAboutWindow()
    {
        // The walk stops at the first TFAbout found. When no TFAbout is above the picture, the
        // click does nothing.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
            if (auto* about = qobject_cast<TFAbout*>(w)) {
                about->close();
                return;
            }
        }
    }

public:
    explicit AboutPicture(QWidget* parent) : QWidget(parent)
    {
        setFixedSize(112, 112);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 2-pixel inset keeps the antialiased rounded edge inside the 112×112 widget.
        const QRectF frame = QRectF(rect()).adjusted(2, 2, -2, -2);
        QLinearGradient fill(frame.topLeft(), frame.bottomRight());
        fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
        fill.setColorAt(1, QColor(0x0b, 0x24, 0x47));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(frame, 14, 14);

        p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
        for (int line = 0; line < 5; ++line) {
            const qreal y = frame.top() + 30 + line * 9;
            p.drawLine(QPointF(frame.left() + 10, y), QPointF(frame.right() - 10, y));
        }

        QFont font = p.font();
        font.setFamily(u"Serif"_s);
        font.setBold(true);
        font.setPixelSize(64);
        p.setFont(font);
        p.setPen(Qt::white);
        // The letter is centered in the frame pulled 22 px in from the right and raised 6 px. The
        // smaller digit below is centered in the lower-right area of the frame.
        p.drawText(frame.adjusted(0, -6, -22, 0), Qt::AlignCenter, u"L"_s);
        font.setPixelSize(30);
        p.setFont(font);
        p.setPen(QColor(0xf2, 0xc1, 0x4e));
        p.drawText(frame.adjusted(48, 34, -10, 0), Qt::AlignCenter, u"7"_s);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The button must be released inside the picture, so a press dragged off it does not close
        // the window.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            closeAboutWindow();
    }
};

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TFAbout::TFAbout(const TDM& dm, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"A propos du Lirado 7"_s);

    auto* product = new QLabel(lirado::productTitle(), this);
    QFont big = product->font();
    big.setBold(true);
    // The title uses the default font, bold and 1.8 times its point size.
    big.setPointSizeF(big.pointSizeF() * 1.8);
    product->setFont(big);

    auto* version = new QLabel(u"Version "_s + lirado::version(), this);
    auto* date = new QLabel(about::releaseDateText(about::releaseStamp()), this);
    // Reading the engine's version changes nothing in the data module; the
    // connection accessor is simply not const.
    const QString library =
        dm.isConnected() ? about::databaseLibraryText(const_cast<TDM&>(dm).Dblirado()) : QString();
    auto* client = new QLabel(library, this);

    auto* details = new QGridLayout;
    details->setHorizontalSpacing(12);
    details->addWidget(caption(u"Serveur"_s, this), 0, 0);
    // An internal data module shows "Interne" in place of a server name.
    details->addWidget(new QLabel(dm.isInternal() ? u"Interne"_s : dm.serverName(), this), 0, 1);
    details->addWidget(caption(u"DB"_s, this), 1, 0);
    details->addWidget(new QLabel(dm.alias(), this), 1, 1);
    details->setColumnStretch(1, 1);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version);
    text->addWidget(date);
    text->addWidget(client);
    text->addSpacing(10);
    text->addLayout(details);
    text->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(18);
    // The picture stays at the top, and the text column takes the extra width through its stretch
    // of 1.
    layout->addWidget(new AboutPicture(this), 0, Qt::AlignTop);
    layout->addLayout(text, 1);

    setMinimumWidth(360);
}
