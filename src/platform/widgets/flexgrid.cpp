/*
 * Shows a grid of rows and columns, some of them fixed, on top of a Qt table view. FlexGrid takes
 * calls in grid coordinates, which count the fixed rows and columns, and passes them to
 * FlexGridModel, which stores the cells and exposes just the non-fixed part to the view; two
 * headers and the corner button paint the rest. A change is stored at once, but the view learns of
 * it later, in one sync() that adjusts the counts, then the sizes, then the selection. Code that
 * asks the view about positions must therefore call syncIfPending() first. The current cell and
 * the selection end live in FlexGrid and are copied to the view by applyCurrent and back by
 * viewCurrentChanged.
 */
#include "platform/widgets/flexgrid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <map>
#include <unordered_map>
#include <utility>
#include <unordered_set>

#include "platform/widgets/units.h"

namespace kp {

namespace {

constexpr int kDefaultColTwips = 960;
// The alignment of a column until another is set: numbers go right and other texts left, decided
// for each cell when it is drawn.
constexpr int kGeneralAlignment = 9;
// Below this many pooled texts the pool is never worth compacting.
constexpr size_t kPoolCompactFloor = 4096;

// The row sits in the high half and the column in the low half, so row 2, column 3 gives
// 0x0000000200000003. The casts to uint32_t keep the sign of a negative column from spreading into
// the row half.
uint64_t cellKey(int r, int c) { return (uint64_t(uint32_t(r)) << 32) | uint32_t(c); }
int keyRow(uint64_t k) { return int(k >> 32); }
int keyCol(uint64_t k) { return int(k & 0xFFFFFFFFu); }

// True when `s` is exactly how QString::number writes an int32 ("7", "-1"; not "07", "+7", " 7").
bool canonicalInt(const QString& s, int32_t& out) {
  // The longest int32 is "-2147483648" with 11 characters. Refusing longer texts here also means
  // that the sum below cannot overflow its int64.
  const qsizetype n = s.size();
  if (n == 0 || n > 11) return false;
  qsizetype i = 0;
  const bool negative = s[0] == u'-';
  if (negative) {
    if (n == 1) return false;
    i = 1;
  }
  // Refuses "07", "-0" and "-07" but lets "0" through. Such texts would read back differently if
  // they were stored as numbers, since text() rebuilds them with QString::number.
  if (s[i] == u'0' && (n - i > 1 || negative)) return false;
  int64_t v = 0;
  for (; i < n; ++i) {
    const char16_t ch = s[i].unicode();
    if (ch < u'0' || ch > u'9') return false;
    v = v * 10 + (ch - u'0');
  }
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = int32_t(v);
  return true;
}

// The number a cell text stands for when the whole text is one.
std::optional<double> wholeNumber(const QString& s) {
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(s, &ok);
  // "inf" and "nan" can parse as doubles but count as texts here. A NaN would also break the
  // ordering that sortRows needs.
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Turns an alignment number into Qt flags: its third (0-2, 3-5, 6-8) picks left, centre or right,
// and its remainder by 3 picks top, middle or bottom. In a tall row 7 gives right and middle,
// since 7 % 3 is 1. Any other value aligns by content and is centred vertically.
Qt::Alignment alignmentOf(int value, bool number, bool tall) {
  Qt::Alignment h;
  switch (value) {
    case 0: case 1: case 2: h = Qt::AlignLeft; break;
    case 3: case 4: case 5: h = Qt::AlignHCenter; break;
    case 6: case 7: case 8: h = Qt::AlignRight; break;
    default: h = number ? Qt::AlignRight : Qt::AlignLeft; break;
  }
  // A row of the default height holds one line: top, centre and bottom all draw it in the middle.
  if (!tall || value < 0 || value > 8) return h | Qt::AlignVCenter;
  const int v = value % 3;
  return h | (v == 0 ? Qt::AlignTop : v == 1 ? Qt::AlignVCenter : Qt::AlignBottom);
}

}  // namespace

// The cells, kept compact: one int32 array per column holding either the cell's number or the
// index of its text in a pool of distinct texts; colours and fonts only for the cells that have
// them. The view sees the non-fixed rows and columns; it is told of changes in one batch when
// the event loop next runs, so that filling a million rows costs no view work per cell.
class FlexGridModel : public QAbstractTableModel {
 public:
  struct Column {
    std::vector<int32_t> value;
    std::vector<bool> number;  // false: value is an index into the pool
  };

  explicit FlexGridModel(FlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {
    // Entry 0 of the pool is the empty text. New cells are filled with value 0 and number false,
    // so they read as empty without a pass over them; compactPool keeps this entry in place for
    // the same reason.
    pool_.push_back(QString());
    poolIndex_.insert(QString(), 0);
    resizeCols(2);
    resizeRows(2);
    // The view attaches after this, so the exposed counts start out equal to the stored ones: 2
    // rows less 1 fixed leaves 1. The first sync() then has nothing to insert.
    exposedRows_ = rows_ - fixedRows_;
    exposedCols_ = cols() - fixedCols_;
  }

  // ---- storage

  int rows() const { return rows_ + sourceRows_; }  // the grid's own rows, then its source's
  int cols() const { return int(columns_.size()); }
  // Covers the grid's own cells and not the rows of a source. The setters of FlexGrid test it
  // before they write, because the model's own setters index the columns unchecked.
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows_ && c < cols(); }
  bool fixedCell(int r, int c) const { return r < fixedRows_ || c < fixedCols_; }

  bool isNumber(int r, int c) const { return columns_[c].number[r]; }

  QString text(int r, int c) const {
    // Source rows follow the grid's own and are numbered from 0 for the source: with 2 own rows,
    // grid row 5 is source row 3. The column is passed on unchanged.
    if (fromSource(r, c)) return source_->text(r - rows_, c);
    if (!inside(r, c)) return QString();
    const Column& k = columns_[c];
    return k.number[r] ? QString::number(k.value[r]) : pool_[size_t(k.value[r])];
  }

  void setText(int r, int c, const QString& s) {
    int32_t n = 0;
    // A text that is exactly an int32 is kept as its number and takes no pool entry. "42" goes
    // this way, while "042" and "4.2" are pooled so that they read back as written.
    if (canonicalInt(s, n)) {
      setNumber(r, c, n);
      return;
    }
    Column& k = columns_[c];
    k.value[r] = intern(s);
    k.number[r] = false;
    // Overwritten texts stay in the pool, so it can outgrow the cells. Compacting waits until the
    // pool holds over four times as many texts as there are cells, which spreads its full pass
    // over many writes: 1000 rows by 10 columns allow 40004 entries. The cell is written first, so
    // that the new text counts as held and survives.
    if (pool_.size() > kPoolCompactFloor && pool_.size() > 4 * (size_t(rows_) * cols() + 1))
      compactPool();
    markData();
  }

  void setNumber(int r, int c, int32_t v) {
    Column& k = columns_[c];
    k.value[r] = v;
    k.number[r] = true;
    markData();
  }

  void resizeRows(int n) {
    // The source's rows are numbered from rows_, so a change of the row count gives them up first.
    dropSource();
    const bool shrinking = n < rows_;
    for (Column& k : columns_) {
      k.value.resize(size_t(n), 0);
      k.number.resize(size_t(n), false);
      // Memory is handed back after a large cut and kept after a small one, so that a grid
      // refilled to a similar size does not allocate again. With a capacity of 10000, cutting to
      // 2000 rows releases it and cutting to 3000 does not.
      if (shrinking && k.value.capacity() > 4096 && size_t(n) < k.value.capacity() / 4) {
        k.value.shrink_to_fit();
        k.number.shrink_to_fit();
      }
    }
    rows_ = n;
    if (shrinking) {
      // Colours, bold marks and heights are keyed by row and would reappear on new rows if the
      // grid grew again, so those at or past the new end go now.
      dropStyles([n](uint64_t key) { return keyRow(key) >= n; });
      rowTwips_.erase(rowTwips_.lower_bound(n), rowTwips_.end());
      if (pool_.size() > kPoolCompactFloor) compactPool();
    }
    // Fixed rows cannot outnumber the rows. Lowering their count shifts which grid row each view
    // row stands for, hence the reset.
    if (fixedRows_ > n) {
      fixedRows_ = n;
      resetNeeded_ = true;
    }
    markData();
  }

  void resizeCols(int n) {
    const int old = cols();
    columns_.resize(size_t(n));
    // Existing columns keep their cells; new ones get rows_ empty cells, so that every column
    // array has the same length. Indexing by row relies on that.
    for (int c = old; c < n; ++c) {
      columns_[c].value.assign(size_t(rows_), 0);
      columns_[c].number.assign(size_t(rows_), false);
    }
    widths_.resize(size_t(n), kDefaultColTwips);
    align_.resize(size_t(n), kGeneralAlignment);
    fixedAlign_.resize(size_t(n), kGeneralAlignment);
    if (n < old) {
      dropStyles([n](uint64_t key) { return keyCol(key) >= n; });
      if (pool_.size() > kPoolCompactFloor) compactPool();
    }
    if (fixedCols_ > n) {
      fixedCols_ = n;
      resetNeeded_ = true;
    }
    markData();
  }

  int fixedRows() const { return fixedRows_; }
  int fixedCols() const { return fixedCols_; }
  void setFixedRows(int n) {
    if (n == fixedRows_) return;
    fixedRows_ = n;
    // View row 0 now stands for another grid row. Inserting or removing rows at the end could not
    // express that shift, so the next sync() resets the model instead.
    resetNeeded_ = true;
    markData();
  }
  void setFixedCols(int n) {
    if (n == fixedCols_) return;
    fixedCols_ = n;
    resetNeeded_ = true;
    markData();
  }

  // ---- rows read from a source

  bool fromSource(int r, int c) const {
    return sourceRows_ > 0 && r >= rows_ && r < rows_ + sourceRows_ && c >= 0 && c < cols();
  }
  void setSource(std::shared_ptr<const FlexGridRowSource> source) {
    source_ = std::move(source);
    // A null source, or one that reports a negative count, adds no rows. The count is read once
    // here, so later growth of the source does not show until it is set again.
    sourceRows_ = source_ ? std::max(0, source_->rowCount()) : 0;
    markData();
  }
  void dropSource() {
    if (!source_) return;
    source_.reset();
    sourceRows_ = 0;
    markData();
  }

  // ---- look of the cells

  std::optional<QColor> back(int r, int c) const { return lookup(back_, r, c); }
  QColor fore(int r, int c) const {
    if (auto f = lookup(fore_, r, c)) return *f;
    return fixedCell(r, c) ? foreFixed_ : foreCells_;
  }
  bool bold(int r, int c) const { return !bold_.empty() && bold_.count(cellKey(r, c)) != 0; }

  // Stores a colour just when it differs from the standard one of the cell, so painting a whole
  // grid white costs no entries. An invalid colour goes the same way and clears what was set.
  void setBack(int r, int c, const QColor& colour) {
    const QColor standard = fixedCell(r, c) ? vbColor(0x8000000Fu) : QColor(Qt::white);
    if (!colour.isValid() || colour == standard) back_.erase(cellKey(r, c));
    else back_[cellKey(r, c)] = colour.rgba();
    markData();
  }
  void setFore(int r, int c, const QColor& colour) {
    if (!colour.isValid()) fore_.erase(cellKey(r, c));
    else fore_[cellKey(r, c)] = colour.rgba();
    markData();
  }
  void setBold(int r, int c, bool b) {
    if (b) bold_.insert(cellKey(r, c));
    else bold_.erase(cellKey(r, c));
    markData();
  }
  void setForeCells(const QColor& c) { foreCells_ = c; markData(); }
  void setForeFixed(const QColor& c) { foreFixed_ = c; markData(); }

  // Heights set for rows, in twips, by row.
  const std::map<int, int>& rowHeights() const { return rowTwips_; }
  bool tallRow(int r) const;
  // A positive height is stored and anything else returns the row to the default. The header
  // section keeps its old size until told otherwise, so a row that had a height is noted for
  // sync() to resize.
  void setRowTwips(int r, int twips) {
    if (twips > 0) {
      rowTwips_[r] = twips;
    } else if (rowTwips_.erase(r)) {
      resetRows_.push_back(r);
    }
    markData();
  }
  // Rows whose height went back to the default since the view last caught up.
  std::vector<int> takeResetRows() { return std::exchange(resetRows_, {}); }

  int widthTwips(int c) const { return widths_[size_t(c)]; }
  void setWidthTwips(int c, int twips) { widths_[size_t(c)] = twips; markData(); }
  void setAlignment(int c, int v) { align_[size_t(c)] = v; markData(); }
  void setFixedAlignment(int c, int v) { fixedAlign_[size_t(c)] = v; markData(); }

  Qt::Alignment alignment(int r, int c) const {
    // The fixed alignment applies to the fixed rows alone; a fixed column below them follows the
    // column's ordinary alignment.
    const int v = r < fixedRows_ ? fixedAlign_[size_t(c)] : align_[size_t(c)];
    bool number = false;
    // The text is parsed just for the general alignment, where the answer matters. Pooled texts
    // such as "12.50" count as numbers here and go right, as stored integers do. inside() must
    // come before isNumber(), which does no range check and knows nothing of source rows.
    if (v == kGeneralAlignment)
      number = (inside(r, c) && isNumber(r, c)) || wholeNumber(text(r, c)).has_value();
    return alignmentOf(v, number, !rowTwips_.empty() && tallRow(r));
  }

  // ---- sorting

  // Stable sort of the non-fixed rows on column `col`: numbers (by value) before texts.
  void sortRows(int col, bool descending) {
    const int first = fixedRows_;
    const int n = rows_ - first;
    if (n < 2 || col < 0 || col >= cols()) return;
    struct Key {
      bool text;
      double number;
      int32_t pooled;
    };
    const Column& kc = columns_[size_t(col)];
    // Keys are built once so that comparisons do not parse texts again. "10" and "9.5" compare as
    // numbers, giving 9.5 before 10; an empty cell is no number and so counts as a text.
    std::vector<Key> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const int r = first + i;
      if (kc.number[r]) {
        keys[i] = {false, double(kc.value[r]), 0};
      } else if (auto v = wholeNumber(pool_[size_t(kc.value[r])])) {
        keys[i] = {false, *v, 0};
      } else {
        keys[i] = {true, 0, kc.value[r]};
      }
    }
    auto less = [&](const Key& a, const Key& b) {
      if (a.text != b.text) return !a.text;
      if (!a.text) return a.number < b.number;
      return QString::compare(pool_[size_t(a.pooled)], pool_[size_t(b.pooled)]) < 0;
    };
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      // Descending swaps the arguments rather than reversing the result, so rows with equal keys
      // keep their earlier order both ways. It also puts texts ahead of numbers.
      return descending ? less(keys[b], keys[a]) : less(keys[a], keys[b]);
    });

    std::vector<int32_t> tmpValue(static_cast<size_t>(n));
    std::vector<bool> tmpNumber(static_cast<size_t>(n));
    for (Column& k : columns_) {
      for (int i = 0; i < n; ++i) {
        // order[i] is the old position of the row that ends up at i. The values go through a copy
        // because writing in place would overwrite rows that are still to be read.
        tmpValue[i] = k.value[first + order[i]];
        tmpNumber[i] = k.number[first + order[i]];
      }
      for (int i = 0; i < n; ++i) {
        k.value[first + i] = tmpValue[i];
        k.number[first + i] = tmpNumber[i];
      }
    }
    // Colours and fonts travel with their rows.
    if (!back_.empty() || !fore_.empty() || !bold_.empty()) {
      std::vector<int32_t> newRow(static_cast<size_t>(n));
      // The inverse of order: where each old row went. With order {2, 0, 1} and one fixed row, old
      // position 2 moves to grid row 1, so newRow[2] is 1.
      for (int i = 0; i < n; ++i) newRow[size_t(order[i])] = first + i;
      auto moved = [&](uint64_t key) {
        const int r = keyRow(key);
        return r < first ? key : cellKey(newRow[size_t(r - first)], keyCol(key));
      };
      auto remap = [&](std::unordered_map<uint64_t, QRgb>& m) {
        std::unordered_map<uint64_t, QRgb> out;
        out.reserve(m.size());
        for (const auto& [key, rgb] : m) out.emplace(moved(key), rgb);
        m.swap(out);
      };
      remap(back_);
      remap(fore_);
      std::unordered_set<uint64_t> bold;
      for (uint64_t key : bold_) bold.insert(moved(key));
      bold_.swap(bold);
    }
    markData();
  }

  // An estimate from capacities and assumed node sizes, not a measurement. The characters of a
  // pooled text are counted once, because the pool and its index share them.
  size_t bytesUsed() const {
    size_t bytes = sizeof(*this) + columns_.capacity() * sizeof(Column);
    for (const Column& k : columns_)
      bytes += k.value.capacity() * sizeof(int32_t) + (k.number.capacity() + 7) / 8;
    bytes += pool_.capacity() * sizeof(QString);
    for (const QString& s : pool_) bytes += size_t(s.capacity()) * sizeof(QChar);
    // The index holds a second reference to each text plus its slot and bucket.
    bytes += size_t(poolIndex_.size()) * (sizeof(QString) + sizeof(int32_t) + 2 * sizeof(void*));
    const size_t node = sizeof(uint64_t) + sizeof(QRgb) + 2 * sizeof(void*);
    bytes += (back_.size() + fore_.size() + bold_.size()) * node;
    bytes += (back_.bucket_count() + fore_.bucket_count() + bold_.bucket_count()) * sizeof(void*);
    bytes += (widths_.capacity() + align_.capacity() + fixedAlign_.capacity()) * sizeof(int);
    return bytes;
  }

  // ---- what the view sees

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    // Answers with the count the view was last told, not the stored one. Qt requires the count to
    // change between the begin and end calls in sync(), so a resize must not show here earlier.
    return parent.isValid() ? 0 : exposedRows_;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : exposedCols_;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row() + fixedRows_;
    const int c = index.column() + fixedCols_;
    // The storage may already have shrunk while the view still holds its old counts, so a valid
    // index can point past the cells until the next sync().
    if (!index.isValid() || !(inside(r, c) || fromSource(r, c))) return QVariant();
    switch (role) {
      case Qt::DisplayRole: {
        QString t = text(r, c);
        // Line breaks become a plain line feed for drawing. The pair is replaced first, since
        // otherwise "\r\n" would turn into two breaks.
        if (t.contains(u'\r'))
          t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        return t;
      }
      case Qt::TextAlignmentRole: return QVariant::fromValue(alignment(r, c));
      case Qt::BackgroundRole:
        if (auto b = back(r, c)) return QBrush(*b);
        return QVariant();
      case Qt::ForegroundRole: {
        const QColor f = fore(r, c);
        return f.isValid() ? QVariant(QBrush(f)) : QVariant();
      }
      case Qt::FontRole:
        if (bold(r, c)) {
          QFont f = grid_->font();
          f.setBold(true);
          return f;
        }
        return QVariant();
      default: return QVariant();
    }
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    QStringList parts;
    if (o == Qt::Horizontal) {
      for (int r = 0; r < fixedRows_; ++r) parts << text(r, section + fixedCols_);
      return parts.join(u'\n');
    }
    for (int c = 0; c < fixedCols_; ++c) parts << text(section + fixedRows_, c);
    return parts.join(u' ');
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Brings the view up to date with the storage now (it normally happens when the event loop
  // next runs).
  void sync();

  void syncIfPending() {
    if (scheduled_) sync();
  }

  // Something the view shows changed: bring it up to date when the event loop next runs.
  void touch() { markData(); }

 private:
  // The first change after a sync() queues one call and the ones that follow find it pending. The
  // flag is tested again when the call runs, because syncIfPending() may have done the work in the
  // meantime.
  void markData() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, [this] { if (scheduled_) sync(); }, Qt::QueuedConnection);
  }

  // Gives equal texts the same index, so that a repeated text costs one pool entry however many
  // cells hold it.
  int32_t intern(const QString& s) {
    auto it = poolIndex_.constFind(s);
    if (it != poolIndex_.constEnd()) return *it;
    const auto idx = int32_t(pool_.size());
    pool_.push_back(s);
    poolIndex_.insert(s, idx);
    return idx;
  }

  // Keeps only the texts that cells still hold.
  void compactPool() {
    std::vector<int32_t> remap(pool_.size(), -1);
    std::vector<QString> pool;
    QHash<QString, int32_t> index;
    pool.push_back(QString());
    index.insert(QString(), 0);
    remap[0] = 0;
    for (Column& k : columns_) {
      for (size_t r = 0; r < k.value.size(); ++r) {
        if (k.number[r]) continue;
        int32_t& v = k.value[r];
        if (remap[size_t(v)] < 0) {
          remap[size_t(v)] = int32_t(pool.size());
          index.insert(pool_[size_t(v)], int32_t(pool.size()));
          pool.push_back(pool_[size_t(v)]);
        }
        v = remap[size_t(v)];
      }
    }
    pool_.swap(pool);
    poolIndex_.swap(index);
  }

  template <typename Drop>
  void dropStyles(Drop drop) {
    auto sweep = [&](auto& container) {
      for (auto it = container.begin(); it != container.end();) {
        if (drop(keyOf(*it))) it = container.erase(it);
        else ++it;
      }
    };
    sweep(back_);
    sweep(fore_);
    sweep(bold_);
  }
  static uint64_t keyOf(const std::pair<const uint64_t, QRgb>& e) { return e.first; }
  static uint64_t keyOf(uint64_t k) { return k; }

  static std::optional<QColor> lookup(const std::unordered_map<uint64_t, QRgb>& m, int r, int c) {
    if (m.empty()) return std::nullopt;
    auto it = m.find(cellKey(r, c));
    if (it == m.end()) return std::nullopt;
    return QColor::fromRgba(it->second);
  }

  FlexGrid* grid_;
  std::vector<Column> columns_;
  int rows_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  // Distinct texts by index; poolIndex_ is its inverse, and the two must change together.
  std::vector<QString> pool_;
  QHash<QString, int32_t> poolIndex_;
  std::unordered_map<uint64_t, QRgb> back_;
  std::unordered_map<uint64_t, QRgb> fore_;
  std::unordered_set<uint64_t> bold_;
  // Left invalid until a colour is set, in which case the cells are drawn in the palette's text
  // colour.
  QColor foreCells_;
  QColor foreFixed_;
  std::vector<int> widths_;
  std::map<int, int> rowTwips_;
  std::vector<int> resetRows_;
  std::vector<int> align_;
  std::vector<int> fixedAlign_;
  // The row and column counts the view knows about. They trail the stored counts between a change
  // and the next sync().
  int exposedRows_ = 0;
  int exposedCols_ = 0;
  bool resetNeeded_ = false;
  bool scheduled_ = false;
  std::shared_ptr<const FlexGridRowSource> source_;
  int sourceRows_ = 0;
};

// The fixed rows (top header) and the fixed columns (left header), painted as the button-face
// cells of the grid, several fixed rows or columns stacked in one header section.
class FlexGridHeader : public QHeaderView {
 public:
  FlexGridHeader(Qt::Orientation o, FlexGrid* grid) : QHeaderView(o, grid), grid_(grid) {
    // The user cannot drag the sections; their sizes come from applyMetrics() and sync(), which
    // still resize them from code.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
    setStretchLastSection(false);
    setMinimumSectionSize(1);
  }

  // Paints cell (r, c) as a fixed cell, with the look of `w` (the grid or one of its headers).
  // A fixed cell of a data row lays its text out as the row's other cells do, so that the
  // whole row reads on one baseline.
  static void paintCell(const QWidget* w, QPainter* p, const QRect& rect, const FlexGridModel* m,
                        int r, int c, bool dataRow = false) {
    if (rect.isEmpty()) return;
    if (dataRow) {
      paintDataRowCell(w, p, rect, m, r, c);
      return;
    }
    QStyleOptionHeader opt;
    opt.initFrom(w);
    opt.rect = rect;
    opt.state |= QStyle::State_Raised;
    opt.orientation = Qt::Horizontal;
    opt.position = QStyleOptionHeader::Middle;
    opt.text = m->text(r, c);
    opt.textAlignment = m->alignment(r, c);
    const QColor fore = m->fore(r, c);
    if (fore.isValid()) opt.palette.setColor(QPalette::ButtonText, fore);
    p->save();
    QFont f = w->font();
    if (m->bold(r, c)) f.setBold(true);
    p->setFont(f);
    // Drawing the complete header control would cover the cell's own colour. The cell is filled by
    // hand instead, gets dark lines on its right and bottom edges, and has just its label drawn by
    // the style.
    if (auto back = m->back(r, c)) {
      p->fillRect(rect, *back);
      p->setPen(opt.palette.color(QPalette::Dark));
      p->drawLine(rect.topRight(), rect.bottomRight());
      p->drawLine(rect.bottomLeft(), rect.bottomRight());
      opt.rect = w->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, w);
      w->style()->drawControl(QStyle::CE_HeaderLabel, &opt, p, w);
    } else {
      w->style()->drawControl(QStyle::CE_Header, &opt, p, w);
    }
    p->restore();
  }

  static void paintDataRowCell(const QWidget* w, QPainter* p, const QRect& rect,
                               const FlexGridModel* m, int r, int c) {
    QStyleOptionHeader section;
    section.initFrom(w);
    section.rect = rect;
    section.state |= QStyle::State_Raised;
    section.orientation = Qt::Horizontal;
    section.position = QStyleOptionHeader::Middle;
    p->save();
    if (auto back = m->back(r, c)) {
      p->fillRect(rect, *back);
      p->setPen(section.palette.color(QPalette::Dark));
      p->drawLine(rect.topRight(), rect.bottomRight());
      p->drawLine(rect.bottomLeft(), rect.bottomRight());
    } else {
      w->style()->drawControl(QStyle::CE_HeaderSection, &section, p, w);
    }
    QStyleOptionViewItem item;
    item.initFrom(w);
    // initFrom copies the state of the whole widget. Without this, focus or the mouse over the
    // header would show on its cells as if they were selected or hovered.
    item.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    // A body cell gives its last pixel row and column to the grid lines.
    item.rect = rect.adjusted(0, 0, -1, -1);
    item.features = QStyleOptionViewItem::HasDisplay;
    item.text = m->text(r, c);
    item.displayAlignment = m->alignment(r, c);
    item.textElideMode = Qt::ElideRight;
    QFont f = w->font();
    if (m->bold(r, c)) f.setBold(true);
    item.font = f;
    item.fontMetrics = QFontMetrics(f);
    const QColor fore = m->fore(r, c);
    item.palette.setColor(QPalette::Text,
                          fore.isValid() ? fore : section.palette.color(QPalette::ButtonText));
    p->setFont(f);
    w->style()->drawControl(QStyle::CE_ItemViewItem, &item, p, w);
    p->restore();
  }

 protected:
  void paintSection(QPainter* p, const QRect& rect, int section) const override {
    const FlexGridModel* m = grid_->model_;
    if (orientation() == Qt::Horizontal) {
      const int c = section + m->fixedCols();
      const int n = m->fixedRows();
      int y = rect.top();
      for (int r = 0; r < n; ++r) {
        // The last fixed row takes whatever height is left, so rounding leaves no gap. With a
        // header 40 pixels high and rows of 19, the rows get 19 and 21. The + 1 is there because
        // QRect::bottom() is the last pixel inside.
        const int h = r == n - 1 ? rect.bottom() + 1 - y : grid_->rowHeight_;
        paintCell(this, p, QRect(rect.left(), y, rect.width(), h), m, r, c);
        y += h;
      }
    } else {
      const int r = section + m->fixedRows();
      const int n = m->fixedCols();
      int x = rect.left();
      for (int c = 0; c < n; ++c) {
        const int w = c == n - 1 ? rect.right() + 1 - x : twipsToPixelsX(m->widthTwips(c));
        paintCell(this, p, QRect(x, rect.top(), w, rect.height()), m, r, c, true);
        x += w;
      }
    }
  }

 private:
  FlexGrid* grid_;
};

namespace {

// A current cell selected alone keeps its own colours under its focus mark: only a range the user
// selects is highlighted, so the cell a fill or a click leaves current never reads as a selection.
class CurrentCellDelegate : public QStyledItemDelegate {
 public:
  explicit CurrentCellDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), view_(view) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    if ((o.state & QStyle::State_Selected) && index == view_->currentIndex()) {
      const QItemSelection selection = view_->selectionModel()->selection();
      // Just a selection of exactly one cell loses its highlight; the current cell inside a larger
      // range keeps it. The base class then draws any colour of the cell's own over the plain
      // fill.
      if (selection.size() == 1 && selection.front().width() == 1 &&
          selection.front().height() == 1) {
        o.state &= ~QStyle::State_Selected;
        // The view has already filled the cell in the highlight colour.
        p->fillRect(o.rect, o.palette.brush(QPalette::Base));
      }
    }
    QStyledItemDelegate::paint(p, o, index);
  }

 private:
  QAbstractItemView* view_;
};

}  // namespace

void FlexGridModel::sync() {
  // Cleared before the work starts, so that a change made while the view is being updated queues
  // another sync() instead of being lost.
  scheduled_ = false;
  const int wantRows = std::max(0, rows() - fixedRows_);
  const int wantCols = std::max(0, cols() - fixedCols_);
  // After a change of the fixed counts every view index stands for a different cell, so the view
  // starts over. Otherwise rows and columns are added or removed at the end and one signal marks
  // all cells as changed, whichever were touched.
  if (resetNeeded_) {
    beginResetModel();
    exposedRows_ = wantRows;
    exposedCols_ = wantCols;
    resetNeeded_ = false;
    endResetModel();
  } else {
    if (wantCols > exposedCols_) {
      beginInsertColumns(QModelIndex(), exposedCols_, wantCols - 1);
      exposedCols_ = wantCols;
      endInsertColumns();
    } else if (wantCols < exposedCols_) {
      beginRemoveColumns(QModelIndex(), wantCols, exposedCols_ - 1);
      exposedCols_ = wantCols;
      endRemoveColumns();
    }
    if (wantRows > exposedRows_) {
      beginInsertRows(QModelIndex(), exposedRows_, wantRows - 1);
      exposedRows_ = wantRows;
      endInsertRows();
    } else if (wantRows < exposedRows_) {
      beginRemoveRows(QModelIndex(), wantRows, exposedRows_ - 1);
      exposedRows_ = wantRows;
      endRemoveRows();
    }
    if (exposedRows_ > 0 && exposedCols_ > 0)
      emit dataChanged(index(0, 0), index(exposedRows_ - 1, exposedCols_ - 1));
    if (exposedCols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, exposedCols_ - 1);
  }
  // Comes after the counts, as it resizes the sections that now exist, and before the row heights,
  // which need its rowHeight_ and would be lost if it changed the default section size.
  grid_->applyMetrics();
  // Rows back at the default come first, so a row that was reset and then given a new height ends
  // with the new one.
  for (int r : takeResetRows())
    if (r >= fixedRows_ && r - fixedRows_ < exposedRows_)
      grid_->left_->resizeSection(r - fixedRows_, grid_->rowHeight_);
  for (const auto& [r, twips] : rowTwips_)
    if (r >= fixedRows_ && r - fixedRows_ < exposedRows_)
      grid_->left_->resizeSection(r - fixedRows_, twipsToPixelsY(twips));
  // The selection is set after the rows exist in the view, since it needs valid indexes for them.
  grid_->applyCurrent();
  // Last of the position changes, so nothing above can scroll the grid away from the top again.
  if (grid_->toTop_) {
    grid_->toTop_ = false;
    grid_->verticalScrollBar()->setValue(0);
  }
  grid_->viewport()->update();
  if (grid_->left_) grid_->left_->viewport()->update();
  if (grid_->corner_) grid_->corner_->update();
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this)) {
  top_ = new FlexGridHeader(Qt::Horizontal, this);
  left_ = new FlexGridHeader(Qt::Vertical, this);
  setHorizontalHeader(top_);
  setVerticalHeader(left_);
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves on to the next control of the window instead of to the next cell.
  setTabKeyNavigation(false);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setShowGrid(true);
  QPalette p = palette();
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  setPalette(p);

  // The view offers no accessor for its corner button, which is found as its direct button child.
  // Filtering its events lets the grid paint the fixed cells where both headers meet.
  for (QAbstractButton* b : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
    corner_ = b;
    b->installEventFilter(this);
  }

  setItemDelegate(new CurrentCellDelegate(this));
  // Must follow setModel, which gives the view a new selection model; a connection made earlier
  // would listen to the old one.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) { viewCurrentChanged(current); });
  connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
    // Signals carry grid coordinates: with one fixed row and column, a click on view cell (0, 0)
    // reports (1, 1).
    emit cellClicked(i.row() + model_->fixedRows(), i.column() + model_->fixedCols());
  });
  connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    emit cellDoubleClicked(i.row() + model_->fixedRows(), i.column() + model_->fixedCols());
  });
  applyMetrics();
}

FlexGrid::~FlexGrid() = default;

int FlexGrid::Rows() const { return model_->rows(); }

void FlexGrid::setRows(int rows) {
  rows = std::max(0, rows);
  // Emptying the grid asks for a scroll to the top. Since the view sees just the net change, a
  // clear and refill before the next sync() would otherwise keep the old scroll position.
  if (rows <= model_->fixedRows()) toTop_ = true;
  model_->resizeRows(rows);
  const int last = std::max(0, rows - 1);
  // Pulls the current cell and the selection end back inside after a cut. They stay at 0 when no
  // rows are left.
  row_ = std::min(row_, last);
  rowSel_ = std::min(rowSel_, last);
}

int FlexGrid::Cols() const { return model_->cols(); }

void FlexGrid::setCols(int cols) {
  cols = std::max(0, cols);
  model_->resizeCols(cols);
  const int last = std::max(0, cols - 1);
  col_ = std::min(col_, last);
  colSel_ = std::min(colSel_, last);
}

int FlexGrid::FixedRows() const { return model_->fixedRows(); }

void FlexGrid::setFixedRows(int n) {
  n = std::max(0, n);
  // More fixed rows than rows makes the grid grow to fit them.
  if (n > Rows()) setRows(n);
  model_->setFixedRows(n);
  // The current cell moves off the fixed rows if there is a row below them: with 2 fixed rows, a
  // current row of 1 becomes 2.
  if (row_ < n && Rows() > n) row_ = rowSel_ = n;
}

int FlexGrid::FixedCols() const { return model_->fixedCols(); }

void FlexGrid::setFixedCols(int n) {
  n = std::max(0, n);
  if (n > Cols()) setCols(n);
  model_->setFixedCols(n);
  if (col_ < n && Cols() > n) col_ = colSel_ = n;
}

QString FlexGrid::TextMatrix(int row, int col) const { return model_->text(row, col); }

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
  // Writes outside the grid's own cells, the rows of a source included, are ignored.
  if (model_->inside(row, col)) model_->setText(row, col, text);
}

void FlexGrid::setNumber(int row, int col, int32_t value) {
  if (model_->inside(row, col)) model_->setNumber(row, col, value);
}

int FlexGrid::addRow(const std::vector<QString>& texts) {
  const int r = Rows();
  setRows(r + 1);
  // Extra texts beyond the last column are dropped, and columns without a text stay empty.
  const int n = std::min(int(texts.size()), Cols());
  for (int c = 0; c < n; ++c) model_->setText(r, c, texts[size_t(c)]);
  return r;
}

QColor FlexGrid::CellBackColor(int row, int col) const {
  if (!model_->inside(row, col)) return QColor();
  if (auto b = model_->back(row, col)) return *b;
  return model_->fixedCell(row, col) ? vbColor(0x8000000Fu) : QColor(Qt::white);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& c) {
  if (model_->inside(row, col)) model_->setBack(row, col, c);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& c) {
  if (model_->inside(row, col)) model_->setFore(row, col, c);
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
  if (model_->inside(row, col)) model_->setBold(row, col, bold);
}

void FlexGrid::setForeColor(const QColor& c) { model_->setForeCells(c); }
void FlexGrid::setForeColorFixed(const QColor& c) { model_->setForeFixed(c); }

bool FlexGridModel::tallRow(int r) const {
  auto it = rowTwips_.find(r);
  // A row set lower than or equal to the default does not count as tall, so its text stays
  // vertically centred.
  return it != rowTwips_.end() && twipsToPixelsY(it->second) > grid_->rowHeight_;
}

int FlexGrid::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) return 0;
  auto it = model_->rowHeights().find(row);
  // A row without a height of its own answers with the current default, which follows the font and
  // is kept in pixels.
  return it != model_->rowHeights().end() ? it->second : pixelsToTwipsY(rowHeight_);
}

void FlexGrid::setRowHeight(int row, int twips) {
  if (row >= 0 && row < Rows()) model_->setRowTwips(row, twips);
}

int FlexGrid::ColWidth(int col) const {
  return col >= 0 && col < Cols() ? model_->widthTwips(col) : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
  if (col >= 0 && col < Cols()) model_->setWidthTwips(col, std::max(0, twips));
}

// Widens a column to its longest line but never below `twips`, which is also the result for a
// column of empty texts. With a focus margin of 2 the margins come to 2 * (2 + 1) + 1 = 7, so a
// widest line of 40.2 pixels asks for 41 + 7 + 1 = 49. It reads every row, source rows included,
// so the cost grows with the grid.
void FlexGrid::fitColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  QStyleOptionViewItem item;
  item.initFrom(this);
  // The text margins of a cell and the grid line it gives up.
  const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &item, this) + 1) + 1;
  // A text is cut as soon as its exact width, fractions of a pixel included, passes the room.
  const QFontMetricsF plain(font());
  QFont boldFont = font();
  boldFont.setBold(true);
  const QFontMetricsF bold(boldFont);
  qreal widest = 0;
  for (int r = 0; r < Rows(); ++r) {
    const QString text = model_->text(r, col);
    if (text.isEmpty()) continue;
    // Bold text is wider, so each cell is measured in the weight it is drawn in.
    const QFontMetricsF& m = model_->bold(r, col) ? bold : plain;
    for (const QString& line : text.split(QChar(13)))
      widest = std::max(widest, m.horizontalAdvance(line));
  }
  const int pixels = int(std::ceil(widest)) + margins;
  setColWidth(col, std::max(twips, widest == 0 ? 0 : pixelsToTwipsX(pixels + 1)));
}

void FlexGrid::setColAlignment(int col, int value) {
  if (col >= 0 && col < Cols()) model_->setAlignment(col, value);
}

void FlexGrid::setFixedAlignment(int col, int value) {
  if (col >= 0 && col < Cols()) model_->setFixedAlignment(col, value);
}

int FlexGrid::Row() const { return row_; }
int FlexGrid::Col() const { return col_; }
int FlexGrid::RowSel() const { return rowSel_; }
int FlexGrid::ColSel() const { return colSel_; }

int FlexGrid::TopRow() const {
  // rowAt answers from the view's layout, which may still be the one before the last changes.
  model_->syncIfPending();
  const int r = rowAt(0);
  // rowAt gives -1 when no row lies there; the first non-fixed row is reported then.
  return model_->fixedRows() + std::max(0, r);
}

// Setting the current cell collapses the selection onto it.
void FlexGrid::setRow(int row) {
  if (row < 0 || row >= Rows()) return;
  row_ = rowSel_ = row;
  colSel_ = col_;
  // Nothing in the storage changed, but the scheduled sync() is what carries the new current cell
  // to the view.
  model_->touch();
}

void FlexGrid::setCol(int col) {
  if (col < 0 || col >= Cols()) return;
  col_ = colSel_ = col;
  rowSel_ = row_;
  model_->touch();
}

void FlexGrid::sortAscending() { sortRows(false); }
void FlexGrid::sortDescending() { sortRows(true); }

// The key is the current column, so setCol has to come before a sort.
void FlexGrid::sortRows(bool descending) { model_->sortRows(col_, descending); }

size_t FlexGrid::bytesUsed() const { return model_->bytesUsed(); }

void FlexGrid::setRowSource(std::shared_ptr<const FlexGridRowSource> source) {
  model_->setSource(std::move(source));
}

// Derives the default row height from the font, with a floor of 240 twips, and fits column widths
// and header sizes to it. It runs at construction, in each sync() and on a font change, so
// sections are resized just where the size differs.
void FlexGrid::applyMetrics() {
  const int fr = model_->fixedRows();
  const int fc = model_->fixedCols();
  rowHeight_ = std::max(fontMetrics().height() + 4, twipsToPixelsY(240));
  if (left_->defaultSectionSize() != rowHeight_) left_->setDefaultSectionSize(rowHeight_);
  const int columns = model_->columnCount();
  for (int vc = 0; vc < columns; ++vc) {
    const int px = twipsToPixelsX(model_->widthTwips(vc + fc));
    if (top_->sectionSize(vc) != px) top_->resizeSection(vc, px);
  }
  top_->setVisible(fr > 0);
  if (fr > 0) top_->setFixedHeight(fr * rowHeight_);
  left_->setVisible(fc > 0);
  if (fc > 0) {
    int w = 0;
    // The left header is as wide as all fixed columns together, because paintSection draws them
    // side by side in one section.
    for (int c = 0; c < fc; ++c) w += twipsToPixelsX(model_->widthTwips(c));
    left_->setFixedWidth(w);
  }
}

void FlexGrid::applyCurrent() {
  const int fr = model_->fixedRows();
  const int fc = model_->fixedCols();
  const int rows = model_->rowCount();
  const int cols = model_->columnCount();
  auto viewIndex = [&](int r, int c) {
    // Clamping brings a selection end that lies in the fixed cells to the nearest body cell. It
    // needs at least one exposed row and column, which the test below establishes before the first
    // call.
    r = std::clamp(r - fr, 0, rows - 1);
    c = std::clamp(c - fc, 0, cols - 1);
    return model_->index(r, c);
  };
  // Tells viewCurrentChanged that the coming change is ours. Without it, the view's answer would
  // be taken for a user's move and overwrite row_ and col_.
  applying_ = true;
  // Setting the current cell in code does not scroll the grid; the user's moves still do.
  const bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  // A current cell in the fixed part, or not yet exposed, has no view index; the view then shows
  // no selection while row_ and col_ keep their values.
  if (row_ >= fr && col_ >= fc && rows > 0 && cols > 0 && row_ - fr < rows && col_ - fc < cols) {
    const QModelIndex anchor = viewIndex(row_, col_);
    const QModelIndex end = viewIndex(rowSel_, colSel_);
    const QModelIndex topLeft =
        model_->index(std::min(anchor.row(), end.row()), std::min(anchor.column(), end.column()));
    const QModelIndex bottomRight =
        model_->index(std::max(anchor.row(), end.row()), std::max(anchor.column(), end.column()));
    // Moves the current index without touching the selection, then selects the rectangle. Its
    // corners are sorted because the end may lie above the anchor: with one fixed row, a current
    // row of 5 and an end at 3 select view rows 2 to 4.
    selectionModel()->setCurrentIndex(end, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect);
  } else {
    selectionModel()->clear();
  }
  setAutoScroll(scrolls);
  applying_ = false;
}

void FlexGrid::viewCurrentChanged(const QModelIndex& current) {
  if (applying_ || !current.isValid()) return;
  const int r = current.row() + model_->fixedRows();
  const int c = current.column() + model_->fixedCols();
  // While the user drags or holds Shift, just the selection end follows and the anchor in row_ and
  // col_ stays.
  const bool extending =
      dragging_ || (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  rowSel_ = r;
  colSel_ = c;
  if (!extending) {
    row_ = r;
    col_ = c;
  }
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
  // The click must be resolved against the grid as stored, so waiting changes reach the view
  // before indexAt is asked.
  model_->syncIfPending();
  const QModelIndex i = indexAt(e->position().toPoint());
  if (i.isValid()) {
    const int r = i.row() + model_->fixedRows();
    const int c = i.column() + model_->fixedCols();
    rowSel_ = r;
    colSel_ = c;
    // The anchor is set here because dragging_ is already true when the base class moves the
    // current index, and viewCurrentChanged then updates just the selection end.
    if (!(e->modifiers() & Qt::ShiftModifier)) {
      row_ = r;
      col_ = c;
    }
  }
  dragging_ = true;
  QTableView::mousePressEvent(e);
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
  // The view makes its first cell current on focus when it has none yet: show it ours first, so
  // that a fill's current row survives the window's first showing.
  model_->syncIfPending();
  QTableView::focusInEvent(e);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  QTableView::mouseReleaseEvent(e);
}

void FlexGrid::changeEvent(QEvent* e) {
  QTableView::changeEvent(e);
  // The default row height depends on the font, so sizes are worked out again.
  if (e->type() == QEvent::FontChange) applyMetrics();
}

bool FlexGrid::eventFilter(QObject* watched, QEvent* e) {
  if (watched == corner_ && e->type() == QEvent::Paint) {
    paintCorner(corner_);
    // Returning true keeps the button from painting itself over the fixed cells.
    return true;
  }
  return QTableView::eventFilter(watched, e);
}

void FlexGrid::paintCorner(QWidget* corner) {
  QPainter p(corner);
  const int fr = model_->fixedRows();
  const int fc = model_->fixedCols();
  int y = 0;
  for (int r = 0; r < fr; ++r) {
    // As in the headers, the last fixed row and column fill what is left of the corner.
    const int h = r == fr - 1 ? corner->height() - y : rowHeight_;
    int x = 0;
    for (int c = 0; c < fc; ++c) {
      const int w = c == fc - 1 ? corner->width() - x : twipsToPixelsX(model_->widthTwips(c));
      // The corner button is disabled (it selects nothing): paint with the grid's own state.
      FlexGridHeader::paintCell(this, &p, QRect(x, y, w, h), model_, r, c);
      x += w;
    }
    y += h;
  }
}

void FlexGrid::useCompactFont() {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8.25);
  // Raises a font change event, through which changeEvent adapts the row height.
  setFont(f);
}

}  // namespace kp
