#include "app/LibraryPanel.h"

#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <algorithm>

#include "app/DrawnIcon.h"
#include "app/LibraryItemDelegate.h"
#include "app/SoundActions.h"
#include "editor/Editor.h"
#include "patch/PatchFile.h"

namespace gsod {

namespace {

// Right of the window's controls and of the monitor under them (which end
// at 812). Inside: its title, the filter, a row of buttons, the list.
constexpr int kPanelLeft = 820;
constexpr int kPanelWidth = 240;
constexpr QSize kToggleSize{24, 22};
constexpr int kToggleGap = 8;

QIcon folderIcon(const QPalette& palette) {
  return drawnIcon([&palette](QPainter& painter) {
    QPainterPath folder;
    folder.moveTo(1.5, 3.5);
    folder.lineTo(6.0, 3.5);
    folder.lineTo(7.5, 5.0);
    folder.lineTo(14.5, 5.0);
    folder.lineTo(14.5, 13.5);
    folder.lineTo(1.5, 13.5);
    folder.closeSubpath();
    painter.setPen(QPen(palette.color(QPalette::WindowText), 1.0));
    painter.setBrush(palette.color(QPalette::Highlight).lighter());
    painter.drawPath(folder);
    painter.drawLine(QPointF(1.5, 7.0), QPointF(14.5, 7.0));
  });
}

// The effect type a sound's file sets; empty when it sets none (only
// some settings) or cannot be read.
QString typeNameOf(const std::filesystem::path& file, const EffectCatalog& catalog) {
  const PatchReadResult read = openPatchFile(file);
  if (!read.ok() || !read.content().typePresent) return {};
  const EffectType* type = catalog.find(read.content().sound.type());
  return type ? QString::fromStdString(type->name) : QString();
}

}  // namespace

LibraryPanel::LibraryPanel(LibraryPanelDeps deps, Editor& editor, SoundActions& actions,
                           QWidget* window)
    : SidePanel(kPanelWidth, window),
      deps_(std::move(deps)),
      library_(deps_.folder),
      editor_(editor),
      actions_(actions) {
  setObjectName(QStringLiteral("libraryPanel"));
  auto* title = new QLabel(tr("Library"), this);
  title->setObjectName(QStringLiteral("libraryTitle"));
  title->setGeometry(0, 0, kPanelWidth, kTitleHeight);
  filterEdit = new QLineEdit(this);
  filterEdit->setObjectName(QStringLiteral("libraryFilter"));
  filterEdit->setPlaceholderText(tr("Filter"));
  filterEdit->setFocusPolicy(Qt::ClickFocus);
  filterEdit->setGeometry(0, kRowTop, kPanelWidth, kRowHeight);
  addButton = makeButton("libraryAdd", tr("Add..."), 0);
  renameButton = makeButton("libraryRename", tr("Rename..."), 1);
  deleteButton = makeButton("libraryDelete", tr("Delete"), 2);
  entryList = new QListWidget(this);
  entryList->setObjectName(QStringLiteral("libraryEntries"));
  entryList->setFocusPolicy(Qt::ClickFocus);
  entryList->setItemDelegate(new LibraryItemDelegate(entryList));
  setList(entryList);

  toggleAction = new QAction(tr("Library"), window);
  toggleAction->setObjectName(QStringLiteral("LibraryAction"));
  toggleAction->setCheckable(true);
  toggleAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
  toggleAction->setShortcutContext(Qt::WindowShortcut);
  window->addAction(toggleAction);
  // An icon, not the word: the row under the controls has no room for it.
  toggleButton = new QToolButton(window);
  toggleButton->setObjectName(QStringLiteral("libraryButton"));
  toggleButton->setIcon(folderIcon(palette()));
  const QString shortcut = toggleAction->shortcut().toString(QKeySequence::NativeText);
  toggleButton->setToolTip(tr("Library (%1)").arg(shortcut));
  toggleButton->setAccessibleName(toggleAction->text());
  toggleButton->setCheckable(true);
  toggleButton->setFocusPolicy(Qt::NoFocus);
  toggleButton->resize(kToggleSize);

  connect(toggleAction, &QAction::toggled, toggleButton, &QToolButton::setChecked);
  connect(toggleButton, &QToolButton::clicked, toggleAction, &QAction::setChecked);
  connect(toggleAction, &QAction::toggled, this, &LibraryPanel::onToggled);
  connect(filterEdit, &QLineEdit::textChanged, this, &LibraryPanel::onFilterChanged);
  connect(entryList, &QListWidget::itemActivated, this, &LibraryPanel::onActivated);
  connect(entryList, &QListWidget::itemSelectionChanged, this, &LibraryPanel::updateButtons);
  connect(addButton, &QPushButton::clicked, this, &LibraryPanel::onAddClicked);
  connect(renameButton, &QPushButton::clicked, this, &LibraryPanel::onRenameClicked);
  connect(deleteButton, &QPushButton::clicked, this, &LibraryPanel::onDeleteClicked);

  move(kPanelLeft, kTop);
  followWindow();
  updateButtons();
}

void LibraryPanel::placeToggleAfter(const QWidget& rowEnd) {
  toggleButton->move(rowEnd.x() + rowEnd.width() + kToggleGap, rowEnd.y());
  // Right of every control, however wide translations made the rows.
  int left = kPanelLeft;
  for (const QWidget* w : window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != this && !w->isWindow()) left = std::max(left, w->geometry().right() + 1 + kToggleGap);
  move(left, kTop);
}

void LibraryPanel::onToggled(bool shown) {
  setVisible(shown);
  if (shown) {
    // Not before: its icon comes from the icon theme, whose first lookup
    // would hold up the window's first paint.
    filterEdit->setClearButtonEnabled(true);
    refresh();
    makeRoom();
  } else {
    giveRoomBack();
  }
}

void LibraryPanel::refresh() {
  const QString kept = selectedName();
  {
    const QSignalBlocker block(entryList);
    entryList->clear();
    for (const LibraryEntry& entry : library_.entries()) {
      auto* item = new QListWidgetItem(QString::fromStdString(entry.name), entryList);
      const QString type = typeNameOf(library_.pathOf(entry.name), editor_.catalog());
      item->setData(LibraryItemDelegate::kTypeRole, type);
      item->setToolTip(type.isEmpty() ? item->text() : tr("%1 (%2)").arg(item->text(), type));
    }
  }
  onFilterChanged();
  select(kept);
}

void LibraryPanel::onFilterChanged() {
  const QString filter = filterEdit->text();
  for (int row = 0; row < entryList->count(); ++row) {
    QListWidgetItem* item = entryList->item(row);
    const QString type = item->data(LibraryItemDelegate::kTypeRole).toString();
    item->setHidden(!item->text().contains(filter, Qt::CaseInsensitive) &&
                    !type.contains(filter, Qt::CaseInsensitive));
  }
  updateButtons();
}

void LibraryPanel::onActivated(QListWidgetItem* item) {
  actions_.openFile(library_.pathOf(item->text().toStdString()));
}

void LibraryPanel::onAddClicked() {
  const QString suggested = QString::fromStdString(library_.freeName(editor_.effectType().name));
  const QString name = askName(tr("Add to library"), suggested, [](const std::string& typed) {
    return SoundLibrary::nameProblem(typed);
  });
  if (name.isEmpty()) return;
  const QString replace = tr("The library has a sound named \"%1\" already. Replace it?").arg(name);
  if (library_.contains(name.toStdString()) && !deps_.askYesNo(window_, replace)) return;
  const bool added = reported(library_.add(name.toStdString(), actions_.syxFile()));
  refresh();
  if (added) select(name);
}

void LibraryPanel::onRenameClicked() {
  const QString from = selectedName();
  const QString to = askName(tr("Rename sound"), from, [this, &from](const std::string& typed) {
    return library_.renameProblem(from.toStdString(), typed);
  });
  if (to.isEmpty() || to == from) return;
  const bool renamed = reported(library_.rename(from.toStdString(), to.toStdString()));
  refresh();
  if (renamed) select(to);
}

void LibraryPanel::onDeleteClicked() {
  const QString name = selectedName();
  if (!deps_.askYesNo(window_, tr("Delete \"%1\" from the library?").arg(name))) return;
  reported(library_.remove(name.toStdString()));
  refresh();
}

void LibraryPanel::updateButtons() {
  const bool selected = !selectedName().isEmpty();
  renameButton->setEnabled(selected);
  deleteButton->setEnabled(selected);
}

QString LibraryPanel::askName(const QString& title, const QString& suggested,
                              const std::function<std::string(const std::string&)>& problem) {
  // The name is what is typed without the blanks round it.
  const std::optional<QString> typed =
      deps_.askText(window_, title, tr("Name:"), suggested, [&problem](const QString& text) {
        return QString::fromStdString(problem(text.trimmed().toStdString()));
      });
  return typed ? typed->trimmed() : QString();
}

QString LibraryPanel::selectedName() const {
  const QList<QListWidgetItem*> selected = entryList->selectedItems();
  if (selected.isEmpty() || selected.front()->isHidden()) return {};
  return selected.front()->text();
}

void LibraryPanel::select(const QString& name) {
  const QList<QListWidgetItem*> found = entryList->findItems(name, Qt::MatchExactly);
  if (!found.isEmpty()) entryList->setCurrentItem(found.front());
  updateButtons();
}

bool LibraryPanel::reported(const std::string& error) {
  if (error.empty()) return true;
  editor_.report(error);
  return false;
}

}  // namespace gsod
