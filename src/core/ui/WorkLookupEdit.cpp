#include "core/ui/WorkLookupEdit.h"

#include "core/DatabaseError.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCocvRole = Qt::UserRole + 1;

// The list shows code and title; choosing a line writes its code alone.
class WorkCompleter final : public QCompleter {
public:
    using QCompleter::QCompleter;
    QString pathFromIndex(const QModelIndex& index) const override { return index.data(kCocvRole).toString(); }
};

} // namespace

WorkLookupEdit::WorkLookupEdit(WorkFinder finder, QWidget* parent)
    : QWidget(parent)
    , m_finder(std::move(finder))
    , m_code(new QLineEdit(this))
    , m_title(new QLabel(this))
    , m_choices(new QStandardItemModel(this))
    , m_completer(new WorkCompleter(m_choices, this))
{
    m_code->setMaxLength(10);
    m_code->setMaximumWidth(m_code->fontMetrics().horizontalAdvance(u'W') * 11);
    m_code->setToolTip(u"Tapez le début du code ou du titre de l'oeuvre"_s);
    // The catalogue already chose the works: the list shows them all.
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(15);
    m_code->setCompleter(m_completer);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setMinimumWidth(240);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_code);
    layout->addWidget(m_title, 1);

    connect(m_code, &QLineEdit::textEdited, this, &WorkLookupEdit::offerWorksFor);
    connect(m_code, &QLineEdit::textChanged, this, [this] {
        showTitle();
        Q_EMIT cocvChanged(cocv());
    });
}

QString WorkLookupEdit::cocv() const
{
    return m_code->text().trimmed();
}

void WorkLookupEdit::setCocv(const QString& cocv)
{
    m_code->setText(cocv);
}

void WorkLookupEdit::offerWorksFor(const QString& typed)
{
    m_choices->clear();
    QList<WorkMatch> works;
    try {
        works = m_finder.matching(typed);
    } catch (const DatabaseError&) {
        // Without choices the code can still be typed in full.
        return;
    }
    for (const WorkMatch& w : works) {
        auto* item = new QStandardItem(w.cocv + u"  -  "_s + w.title);
        item->setData(w.cocv, kCocvRole);
        m_choices->appendRow(item);
    }
    if (!works.isEmpty() && m_code->hasFocus())
        m_completer->complete();
}

void WorkLookupEdit::showTitle()
{
    const QString code = cocv();
    std::optional<QString> title;
    if (!code.isEmpty()) {
        try {
            title = m_finder.title(code);
        } catch (const DatabaseError&) {
            title.reset();
        }
    }
    if (code.isEmpty())
        m_title->clear();
    else
        m_title->setText(title ? *title : u"(oeuvre inconnue)"_s);
}
