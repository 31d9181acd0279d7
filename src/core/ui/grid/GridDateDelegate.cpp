#include "core/ui/grid/GridDateDelegate.h"

#include "core/grid/GridValueFormat.h"
#include "core/ui/grid/GridTexts.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// An empty cell shows as the editor's minimum date, printed as a blank.
const QDate emptyDate(100, 1, 1);

} // namespace

GridDateEditor::GridDateEditor(QWidget* parent) : QWidget(parent), m_edit(new QDateEdit(this))
{
    setAutoFillBackground(true);
    m_edit->setCalendarPopup(true);
    m_edit->setDisplayFormat(u"dd/MM/yyyy"_s);
    m_edit->setMinimumDate(emptyDate);
    m_edit->setSpecialValueText(u" "_s);
    auto* today = new QToolButton(this);
    today->setText(gridtexts::today());
    auto* clear = new QToolButton(this);
    clear->setText(gridtexts::clearDate());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_edit, 1);
    layout->addWidget(today);
    layout->addWidget(clear);
    setFocusProxy(m_edit);
    connect(today, &QToolButton::clicked, this, [this] {
        setDate(QDate::currentDate());
        Q_EMIT chosen();
    });
    connect(clear, &QToolButton::clicked, this, [this] {
        setDate(std::nullopt);
        Q_EMIT chosen();
    });
}

std::optional<QDate> GridDateEditor::date() const
{
    const QDate d = m_edit->date();
    if (d == emptyDate)
        return std::nullopt;
    return d;
}

void GridDateEditor::setDate(const std::optional<QDate>& date)
{
    m_edit->setDate(date && date->isValid() ? *date : emptyDate);
}

GridDateDelegate::GridDateDelegate(DataGrid* grid) : GridCellDelegate(grid) {}

QWidget* GridDateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new GridDateEditor(parent);
    connect(editor, &GridDateEditor::chosen, this, [this, editor] {
        auto* self = const_cast<GridDateDelegate*>(this);
        Q_EMIT self->commitData(editor);
        Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
    });
    return editor;
}

void GridDateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QDateTime when = gridformat::toDateTime(index.data(Qt::EditRole));
    static_cast<GridDateEditor*>(editor)->setDate(when.isValid() ? std::optional(when.date()) : std::nullopt);
}

void GridDateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto date = static_cast<GridDateEditor*>(editor)->date();
    // A null of the date type, so that SQL models write NULL into the date column.
    model->setData(index, date ? QVariant(*date) : QVariant(QMetaType::fromType<QDate>()), Qt::EditRole);
}

void GridDateDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const
{
    // The buttons need more room than the cell; the editor overflows to the right.
    QRect r = option.rect;
    r.setWidth(qMax(r.width(), editor->sizeHint().width()));
    editor->setGeometry(r);
}
