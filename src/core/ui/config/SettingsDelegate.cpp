#include "core/ui/config/SettingsDelegate.h"

#include "core/settings/SettingsTableModel.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const SettingsTableModel* settingsModel(const QModelIndex& index)
{
    return qobject_cast<const SettingsTableModel*>(index.model());
}

QValidator* validatorFor(FieldKind kind, QObject* parent)
{
    QString pattern;
    switch (kind) {
    case FieldKind::Integer:
        pattern = u"-?\\d{0,9}"_s;
        break;
    case FieldKind::Real:
        pattern = u"-?[\\d \\x{00A0}\\x{202F}]*[,.]?\\d*( ?[€%])?"_s;
        break;
    case FieldKind::Date:
        pattern = u"[\\d/-]{0,10}"_s;
        break;
    case FieldKind::Text:
    case FieldKind::Boolean:
        return nullptr;
    }
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

} // namespace

QString chooseImageFile(QWidget* parent, const QString& current)
{
    const QString directory = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    return QFileDialog::getOpenFileName(parent, u"Choisir le fichier du logo"_s, directory,
                                        u"Images (*.bmp *.jpg *.jpeg *.png *.gif);;Tous les fichiers (*)"_s);
}

FileNameEditor::FileNameEditor(FileChooser chooser, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_chooser(std::move(chooser))
{
    auto* button = new QToolButton(this);
    button->setText(u"…"_s);
    button->setToolTip(u"Choisir le fichier"_s);
    button->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(button);
    setFocusProxy(m_edit);
    setAutoFillBackground(true);
    connect(button, &QToolButton::clicked, this, &FileNameEditor::choose);
}

QString FileNameEditor::text() const
{
    return m_edit->text();
}

void FileNameEditor::setText(const QString& text)
{
    m_edit->setText(text);
}

void FileNameEditor::setMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

void FileNameEditor::choose()
{
    if (!m_chooser)
        return;
    const QString path = m_chooser(this, m_edit->text());
    if (path.isEmpty())
        return;
    m_edit->setText(path);
    Q_EMIT fileChosen();
}

SettingsDelegate::SettingsDelegate(QObject* parent) : QStyledItemDelegate(parent), m_chooser(chooseImageFile) {}

void SettingsDelegate::setFileColumns(QList<int> columns)
{
    m_fileColumns = std::move(columns);
}

QWidget* SettingsDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const SettingsTableModel* model = settingsModel(index);
    if (!model)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const SettingsField& field = model->definition().fields.at(index.column());
    if (const QList<LookupItem>* items = model->lookup(index.column())) {
        auto* combo = new QComboBox(parent);
        // The blank choice empties the field.
        combo->addItem(QString(), QVariant());
        for (const LookupItem& item : *items)
            combo->addItem(item.label, item.key);
        return combo;
    }
    if (m_fileColumns.contains(index.column())) {
        auto* editor = new FileNameEditor(m_chooser, parent);
        if (field.width > 0)
            editor->setMaxLength(field.width);
        auto* self = const_cast<SettingsDelegate*>(this);
        connect(editor, &FileNameEditor::fileChosen, self, [self, editor] { Q_EMIT self->commitData(editor); });
        return editor;
    }
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    if (field.kind == FieldKind::Text && field.width > 0)
        edit->setMaxLength(field.width);
    if (QValidator* validator = validatorFor(field.kind, edit))
        edit->setValidator(validator);
    if (field.kind == FieldKind::Integer || field.kind == FieldKind::Real)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

void SettingsDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        int found = 0;
        for (int i = 1; i < combo->count(); ++i) {
            if (!value.isNull() && combo->itemData(i) == value)
                found = i;
        }
        combo->setCurrentIndex(found);
        return;
    }
    if (auto* files = qobject_cast<FileNameEditor*>(editor)) {
        files->setText(value.toString());
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(value.toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SettingsDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto* files = qobject_cast<FileNameEditor*>(editor)) {
        model->setData(index, files->text(), Qt::EditRole);
        return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void SettingsDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    Q_UNUSED(index);
    editor->setGeometry(option.rect);
}
