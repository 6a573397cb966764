// The drawing operations every screen uses. Each names a colour-scheme entry
// instead of colours, so the whole program follows the shared settings.
#pragma once

#include <cstdint>
#include <string_view>

namespace tolvek {

void put_text(std::string_view text, int row, int column, int entry);
void put_text_reversed(std::string_view text, int row, int column, int entry);
void fill_span(int row, int column, int count, int entry);
void fill_chars(int row, int column, uint8_t character, int count);
void put_bar_text(std::string_view text, int row, int column, int entry);
void draw_box(int top, int left, int width, int height);
void clear_window(int top, int left, int rows, int columns, int style);
void clear_work_area();
void show_please_wait();

}  // namespace tolvek
