/*
 * Converts the run journal to JSON: values by their held type, fields as keys of an object, and
 * the timeline as an array in the journal's order.
 */
#include "app/JournalJson.h"

namespace gatehold::app {

namespace {

nlohmann::json ToJson(const JournalValue& value) {
  return std::visit([](const auto& held) { return nlohmann::json(held); }, value.storage());
}

void AddFields(nlohmann::json& object, const JournalFields& fields) {
  // Assignment by key means that a repeated key keeps its last value, and that an entry's field
  // named "t" or "event" replaces the one set before.
  for (const JournalField& field : fields) object[field.key] = ToJson(field.value);
}

}  // namespace

nlohmann::json ToJson(const JournalFields& fields) {
  nlohmann::json object = nlohmann::json::object();
  AddFields(object, fields);
  return object;
}

nlohmann::json ToJson(const JournalEntry& entry) {
  nlohmann::json object = {{"t", entry.t}, {"event", entry.event}};
  AddFields(object, entry.fields);
  return object;
}

nlohmann::json TimelineJson(const RunJournal& journal) {
  nlohmann::json timeline = nlohmann::json::array();
  for (const JournalEntry& entry : journal.timeline()) timeline.push_back(ToJson(entry));
  return timeline;
}

}  // namespace gatehold::app
