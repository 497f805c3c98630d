#pragma once

#include "builder/MakeHost.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scrivlet::test {

/**
 * A make's host that records every call as a line of text and answers each question from a
 * script: the answers queued for its string-table key, in order, then Yes.
 */
class ScriptedHost : public MakeHost {
public:
    explicit ScriptedHost(std::string temporaryPath) : m_temporary{std::move(temporaryPath), {}} { }

    void answer(StringKey key, MessageAnswer answer) { m_answers[key].push_back(answer); }
    void refuseTemporaryFolder(std::string why) { m_temporary = {{}, std::move(why)}; }
    /** Asks the make to stop from the 'pumpCount'-th pump() on, as a Cancel button pressed then would. */
    void cancelAtPump(int pumpCount) { m_cancelAtPump = pumpCount; }
    /** Runs 'act' while each question is open, before it is answered. */
    void whileAsking(std::function<void(const Message&)> act) { m_whileAsking = std::move(act); }

    /** Every call so far, one line each ("show 8016 ...", "start 4", "advance" ...). */
    const std::vector<std::string>& calls() const { return m_calls; }
    /** The messages shown so far, in order. */
    const std::vector<Message>& messages() const { return m_messages; }
    /** The keys of the messages shown so far, in order. */
    std::vector<StringKey> messageKeys() const;

    MessageAnswer show(const Message& message) override;
    void start(int stepCount) override { m_calls.push_back("start " + std::to_string(stepCount)); }
    void setStage(StringKey key) override { m_calls.push_back("stage " + std::to_string(static_cast<int>(key))); }
    void setDetail(const std::string& text) override { m_calls.push_back("detail " + text); }
    void advance() override { m_calls.push_back("advance"); }
    void pump() override
    {
        m_calls.push_back("pump");
        ++m_pumps;
    }
    bool cancelRequested() override { return m_cancelAtPump > 0 && m_pumps >= m_cancelAtPump; }
    void close() override { m_calls.push_back("close"); }
    TemporaryFolder temporaryFolder() override;

private:
    TemporaryFolder m_temporary;
    int m_pumps = 0;
    int m_cancelAtPump = 0; // none when 0
    std::function<void(const Message&)> m_whileAsking;
    std::map<StringKey, std::deque<MessageAnswer>> m_answers;
    std::vector<std::string> m_calls;
    std::vector<Message> m_messages;
};

} // namespace scrivlet::test
