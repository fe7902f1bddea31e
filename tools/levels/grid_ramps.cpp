/*
 * Converts between ramp cells drawn in a grid and ramp_class end points. ramps_of_grid scans the
 * cells row by row, and for each unvisited ramp cell group_of gathers every touching cell of that
 * kind, marking them in a shared seen grid so that no cell joins two groups. ramp_of_group checks
 * that the group is a straight staircase and derives its bottom and top corners. draw_ramp_cells
 * goes the other way and fills in the cells of one ramp_class.
 */
#include "tools/levels/grid_ramps.h"

#include <algorithm>
#include <map>

#include "tools/levels/level_source.h"

namespace {

struct cell_struct {
    int column, row;
};

// The cells that touch cell (c, r) along a ramp of this kind: beside it on
// its row, and diagonally along the slope.
void neighbours(int kind, int c, int r, cell_struct out[4])
{
    // On a ramp rising right, the row above continues one column further right. For cell (4, 5)
    // the diagonal neighbours are (5, 4) and (3, 6).
    int up = kind == ramp_rising_right ? 1 : -1;  // column step of the row above
    out[0] = {c - 1, r};
    out[1] = {c + 1, r};
    out[2] = {c + up, r - 1};
    out[3] = {c - up, r + 1};
}

std::vector<cell_struct> group_of(const ramp_grid_type& kinds, std::vector<std::vector<bool>>& seen, int c0, int r0)
{
    int kind = kinds[r0][c0];
    std::vector<cell_struct> group{{c0, r0}};
    seen[r0][c0] = true;
    // group doubles as the queue of a breadth-first walk. Cells are marked seen before they are
    // added, so none is added twice.
    for (size_t k = 0; k < group.size(); k++) {
        cell_struct next[4];
        neighbours(kind, group[k].column, group[k].row, next);
        for (const cell_struct& n : next) {
            // Rows may differ in length, so each neighbour is checked against the length of its
            // own row.
            if (n.row < 0 || n.row >= (int)kinds.size() || n.column < 0 || n.column >= (int)kinds[n.row].size())
                continue;
            if (seen[n.row][n.column] || kinds[n.row][n.column] != kind) continue;
            seen[n.row][n.column] = true;
            group.push_back(n);
        }
    }
    return group;
}

const char* not_straight =
    "these ramp cells are not a straight slope: every row of a ramp has the same number of cells, "
    "each row beginning where the row below it ends";

// The ramp a group of cells makes, or false when they are not one slope.
bool ramp_of_group(int kind, const std::vector<cell_struct>& group, ramp_class& ramp, std::string& reason)
{
    std::map<int, std::pair<int, int>> runs;  // row -> first and last column
    std::map<int, int> counts;
    for (const cell_struct& c : group) {
        auto it = runs.find(c.row);
        if (it == runs.end()) {
            runs[c.row] = {c.column, c.column};
        } else {
            it->second.first = std::min(it->second.first, c.column);
            it->second.second = std::max(it->second.second, c.column);
        }
        // Counts catch rows with a hole: cells at columns 2 and 4 of one row, joined through other
        // rows, span 3 but count only 2.
        counts[c.row]++;
    }
    int top = runs.begin()->first, bottom = runs.rbegin()->first;
    // The top row's span sets k, the number of cells every row must hold.
    int k = runs.begin()->second.second - runs.begin()->second.first + 1;
    for (int r = top; r <= bottom; r++) {
        auto it = runs.find(r);
        if (it == runs.end()) break;  // a gap cannot happen in one touching group
        int first = it->second.first, last = it->second.second;
        if (last - first + 1 != k || counts[r] != k) {
            reason = not_straight;
            return false;
        }
        if (r < bottom) {
            const std::pair<int, int>& below = runs[r + 1];
            // Rising right, a row starts one column after the row below ends. Rising left, it ends
            // one column before the row below starts.
            bool follows = kind == ramp_rising_right ? first == below.second + 1 : last == below.first - 1;
            if (!follows) {
                reason = not_straight;
                return false;
            }
        }
    }
    ramp_class r;
    r.bottom_y = bottom;
    r.top_y = top;
    if (kind == ramp_rising_right) {
        r.bottom_x = runs[bottom].first;
        r.top_x = runs[top].second;
    } else {
        r.bottom_x = runs[bottom].second;
        r.top_x = runs[top].first;
        // Only a single-cell group reaches here with equal columns, and draw_ramp_cells reads
        // top_x >= bottom_x as rising right.
        if (r.top_x == r.bottom_x) {
            reason = "a ramp rising left needs at least two columns (one column counts as rising right)";
            return false;
        }
    }
    ramp = r;
    return true;
}

}  // namespace

bool ramps_of_grid(const ramp_grid_type& kinds, int first_id, std::vector<ramp_class>& ramps,
                   ramp_fault_struct& fault)
{
    std::vector<std::vector<bool>> seen(kinds.size());
    for (size_t r = 0; r < kinds.size(); r++) seen[r].assign(kinds[r].size(), false);
    int id = first_id;
    for (int r = 0; r < (int)kinds.size(); r++)
        for (int c = 0; c < (int)kinds[r].size(); c++) {
            if (kinds[r][c] == no_ramp || seen[r][c]) continue;
            std::vector<cell_struct> group = group_of(kinds, seen, c, r);
            ramp_class ramp;
            // The fault points at the first cell of the group met in the scan, not at the row that
            // broke the rule. Ramps accepted before it stay in ramps.
            if (!ramp_of_group(kinds[r][c], group, ramp, fault.reason)) {
                fault.column = c;
                fault.row = r;
                return false;
            }
            ramp.id = id++;
            ramps.push_back(ramp);
        }
    return true;
}

bool draw_ramp_cells(const ramp_class& ramp, ramp_grid_type& kinds)
{
    bool right = ramp.top_x >= ramp.bottom_x;
    // Example: bottom (3, 5) and top (6, 4) give w 4, h 2 and k 2. Row 5 gets columns 3 and 4, and
    // row 4 gets columns 5 and 6.
    int w = (right ? ramp.top_x - ramp.bottom_x : ramp.bottom_x - ramp.top_x) + 1;
    int h = ramp.bottom_y - ramp.top_y + 1;
    // h below 1, when top_y is greater than bottom_y, is refused before w / h could divide by
    // zero.
    if (h < 1 || w % h != 0) return false;
    int k = w / h;
    for (int i = 0; i < h; i++) {
        int row = ramp.bottom_y - i;
        for (int j = 0; j < k; j++) {
            int column = right ? ramp.bottom_x + i * k + j : ramp.bottom_x - i * k - j;
            if (row < 0 || row >= (int)kinds.size() || column < 0 || column >= (int)kinds[row].size()) return false;
            if (kinds[row][column] != no_ramp) return false;
            kinds[row][column] = right ? ramp_rising_right : ramp_rising_left;
        }
    }
    return true;
}
