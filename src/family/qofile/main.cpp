#include "family/qofile/file_utility.h"
#include "os/part_in_use.h"
#include "records/records_workspace.h"

// QOFILE shows a collection as records: the records layer's part is its own.
int main(int argc, char** argv) {
  tolvek::RecordsWorkspace records;
  const tolvek::PartInUse<tolvek::RecordsWorkspace> in_use(records, tolvek::use_records_workspace);
  return tolvek::family::family_main(argc, argv, tolvek::family::QOFILE);
}
