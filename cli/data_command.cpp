// solventsuite data: every row of the property data, one value a line, with
// its unit and its source.
#include <memory>

#include "exit_codes.h"
#include "named_rows.h"
#include "output.h"
#include "subcommand.h"

namespace cli {

namespace {

struct DataOptions {
    bool json = false;
    std::string output;
};

/// The values of one table's rows: the identifying texts first, then each
/// number with its unit, source and citation.
void WriteRows(const Table& table, std::string_view tableName, const std::vector<suite::data::Row>& rows,
               const suite::data::TextMap& sources, std::string& out, std::uint64_t& index)
{
    // One default style serves all the numbers; each is passed with its own text beside its value.
    const NumberStyle shortest;
    // Writes one output line. The calls must keep the order of the column names given to Table in
    // AddData: table, name, key, value, unit, source, citation. The value comes from a callback
    // because it is a text for some keys and a number for others.
    const auto line = [&](const suite::data::Row& row, std::string_view key, const auto& writeValue,
                          std::string_view unit, std::string_view source, const std::string& citation) {
        // The index is the caller's and runs on across the three tables, so that End gets the
        // count of all lines.
        RowWriter writer(table, shortest, out, index++);
        writer.Text(tableName);
        writer.Text(row.name);
        writer.Text(key);
        writeValue(writer);
        writer.Text(unit);
        writer.Text(source);
        writer.Status(citation);  // the last cell
    };
    for (const suite::data::Row& row : rows) {
        // Names and texts have no unit, source or citation of their own; those cells stay empty so
        // that each line has seven.
        for (const std::string& other : row.otherNames)
            line(row, "other_name", [&](RowWriter& w) { w.Text(other); }, "", "", "");
        for (const auto& [key, text] : row.texts)
            line(row, key, [&](RowWriter& w) { w.Text(text); }, "", "", "");
        for (const auto& [key, value] : row.values) {
            // A value holds only the key of its source; the citation is looked up in the shared
            // map.
            const std::string& citation = sources.at(value.source);
            // A note goes before the citation in the same cell: the note "at 25 C" and the
            // citation "Handbook" give "at 25 C; Handbook".
            line(row, key, [&](RowWriter& w) { w.Input(value.value, value.text); }, suite::data::UnitOf(key),
                 value.source, value.note.empty() ? citation : value.note + "; " + citation);
        }
    }
}

}  // namespace

RunSubcommand AddData(CLI::App& app)
{
    CLI::App* command = app.add_subcommand(
        "data", "Lists the property data (solvents, polymers, solvent-polymer pairs), one value a line with its "
                "unit and source; the user's own file is read over the shipped one");
    // The parser writes into these fields after AddData has returned, so the returned function
    // shares their ownership and keeps them alive.
    auto options = std::make_shared<DataOptions>();
    command->add_flag("--json", options->json, "JSON output");
    command->add_option("-o,--output", options->output, "Writes the table to FILE, whole or not at all")
        ->type_name("FILE");
    command->footer(
        "The shipped data are share/solvent-polymer-calculators/properties.toml one folder above the program's "
        "(/usr/share/... when installed), or properties.toml in $SOLVENTSUITE_DATA. Your own rows go into "
        "$XDG_DATA_HOME/solvent-polymer-calculators/properties.toml (~/.local/share/... by default), in the same "
        "form; a row there replaces the shipped row of the same name.\n\n"
        "Exit status:\n"
        "  0  listed\n"
        "  2  the shipped data cannot be read, or your file cannot be used (the shipped rows are listed without it),\n"
        "     or there is not enough memory");
    return [options]() {
        const suite::data::LoadedData& loaded = CommandLineData();
        const Table table(options->json ? TableFormat::Json : TableFormat::Csv,
                          {"table", "name", "key", "value", "unit", "source", "citation"});
        OutputSink sink(options->output);
        // The whole table is built in memory and handed over in one Write, so an error while the
        // rows are made comes before any of them reaches the sink.
        std::string out = table.Begin();
        std::uint64_t index = 0;
        WriteRows(table, "solvents", loaded.data.solvents, loaded.data.sources, out, index);
        WriteRows(table, "polymers", loaded.data.polymers, loaded.data.sources, out, index);
        WriteRows(table, "pairs", loaded.data.pairs, loaded.data.sources, out, index);
        out += table.End(index);
        sink.Write(out);
        sink.Finish();
        // An unusable user file does not stop the listing: the rows are written first, and only
        // the exit code tells of it.
        return loaded.userFileError.empty() ? int(kExitComputed) : int(kExitBadInput);
    };
}

}  // namespace cli
