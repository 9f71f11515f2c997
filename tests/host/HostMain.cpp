/*
 * Runs the host checks as an application and implements the Session and the parameter helpers they
 * share. A Session scans its bundle once in its constructor, and every createInstance builds a
 * prepared instance from the first description found. The helpers sort an instance's parameters
 * into those the VST3 wrapper adds and the plug-in's own. HostApplication reads the command line
 * in initialise, then, from the message loop, either times create and destroy or runs the
 * registered checks through runAll, and quits with the resulting exit code.
 */
#include "HostChecks.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "../support/BrokenDisplay.h"
#include <iostream>

namespace host
{

// A function-local static is built on first use, so HOST_CHECK registrations running as static
// initialisers in other files find the table ready whatever the order of initialisation.
std::vector<Check>& checks()
{
    static std::vector<Check> table;
    return table;
}

Session::Session(const juce::File& bundle) : bundleFile(bundle)
{
    formats.addFormat(new juce::VST3PluginFormat());
    // Each VST3 class in the bundle adds one description; a bundle that cannot be read leaves
    // `found` empty.
    for (auto* format : formats.getFormats())
        format->findAllTypesForFile(found, bundleFile.getFullPathName());
}

const juce::PluginDescription* Session::description() const
{
    // Only the first class found is ever instantiated.
    return found.isEmpty() ? nullptr : found[0];
}

std::unique_ptr<juce::AudioPluginInstance> Session::createInstance(juce::String& error)
{
    const auto* desc = description();
    if (desc == nullptr)
    {
        error = "no VST3 class found in " + bundleFile.getFullPathName();
        return nullptr;
    }
    auto instance = formats.createPluginInstance(*desc, sampleRate, blockSize, error);
    if (instance != nullptr)
    {
        // The buses are enabled before prepareToPlay, so the instance is prepared with its full
        // layout.
        instance->enableAllBuses();
        instance->prepareToPlay(sampleRate, blockSize);
    }
    return instance;
}

std::unique_ptr<juce::AudioPluginInstance> instanceOrFail(Session& session, Result& result)
{
    juce::String error;
    auto instance = session.createInstance(error);
    if (instance == nullptr) result.fail("could not create an instance: " + error);
    return instance;
}

namespace
{
// The VST3 id the wrapper gives its program parameter ('prst').
const juce::String programParameterID(juce::String(0x70727374u));

// Parameters that are not hosted parameters get an empty id, so they can never match the program
// id.
juce::String idOf(const juce::AudioProcessorParameter& param)
{
    if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*>(&param))
        return hosted->getParameterID();
    return {};
}
} // namespace

bool isWrapperParameter(const juce::AudioPluginInstance& p, const juce::AudioProcessorParameter& param)
{
    // A parameter counts as the wrapper's if it has the MIDI CC name prefix (read from the name
    // cut to 64 characters), is the bypass parameter, or has the program id.
    return param.getName(64).startsWith("MIDI CC ") || &param == p.getBypassParameter() ||
           idOf(param) == programParameterID;
}

juce::Array<juce::AudioProcessorParameter*> ownParameters(const juce::AudioPluginInstance& p)
{
    juce::Array<juce::AudioProcessorParameter*> own;
    for (auto* param : p.getParameters())
        if (!isWrapperParameter(p, *param)) own.add(param);
    return own;
}

juce::AudioProcessorParameter* programParameter(const juce::AudioPluginInstance& p)
{
    for (auto* param : p.getParameters())
        if (idOf(*param) == programParameterID) return param;
    return nullptr;
}

} // namespace host

namespace
{
// Runs every check once (or those whose name holds `only`), prints each result and quits
// with 1 if any failed.
int runAll(const juce::File& bundle, const juce::String& only)
{
    if (!bundle.isDirectory())
    {
        std::cout << "FAIL bundle not found: " << bundle.getFullPathName() << std::endl;
        return 1;
    }

    host::Session session(bundle);
    int failed = 0, run = 0;
    for (auto& check : host::checks())
    {
        // A JUCE string contains the empty string, so an empty `only` runs every check.
        if (!check.name.contains(only)) continue;
        ++run;
        host::Result result;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        // A std::exception becomes a failure line, so the remaining checks still run; other
        // exception types are not caught.
        try
        {
            check.run(session, result);
        }
        catch (const std::exception& e)
        {
            result.fail(juce::String("exception: ") + e.what());
        }
        // For example, 2345 ms is printed as "2.3 s".
        const auto seconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
        std::cout << (result.passed() ? "PASS " : "FAIL ") << check.name << " (" << juce::String(seconds, 1)
                  << " s)" << std::endl;
        for (auto& line : result.failures)
            std::cout << "    " << line << std::endl;
        if (!result.passed()) ++failed;
    }
    // A filter that matches no name counts as a failure, so a mistyped filter cannot report
    // success.
    if (run == 0)
    {
        std::cout << "FAIL no host check's name holds \"" << only << "\"" << std::endl;
        return 1;
    }
    std::cout << (failed == 0 ? "all " + std::to_string(run) + " host checks passed"
                              : std::to_string(failed) + " host check(s) failed")
              << std::endl;
    // 0 when all passed and 1 otherwise; initialise uses 2 for bad usage.
    return failed == 0 ? 0 : 1;
}
} // namespace

class HostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "Trelon test host"; }
    const juce::String getApplicationVersion() override { return "1.0.0"; }
    bool moreThanOneInstanceAllowed() override { return true; }

    void initialise(const juce::String&) override
    {
        // JUCE sets its own silent handler when it first reaches the display: reach it first.
        juce::Desktop::getInstance();
        BrokenDisplay::reportInWords();
        const auto args = getCommandLineParameterArray();
        // args[1] is the number of rounds, and args[2] and args[3] are the two bundles, resolved
        // against the working directory.
        if (args.size() == 4 && args[0] == "--time-create-destroy")
        {
            const auto here = juce::File::getCurrentWorkingDirectory();
            const auto plugin = here.getChildFile(args[2]), reference = here.getChildFile(args[3]);
            // getIntValue gives 0 for text that is not a number, so any such value, or a value
            // below 1, becomes a single round.
            const int rounds = juce::jmax(1, args[1].getIntValue());
            // The timing runs once the message loop is running, and the application quits with its
            // result as the exit code.
            juce::MessageManager::callAsync(
                [this, rounds, plugin, reference]
                {
                    setApplicationReturnValue(host::timeCreateDestroy(rounds, plugin, reference));
                    quit();
                });
            return;
        }
        // Either the bundle alone, or the bundle and a name filter.
        if (args.size() != 1 && args.size() != 2)
        {
            std::cout << "usage: trelon_test_host <path to the .vst3 bundle> [words in the names of the "
                         "checks to run]\n"
                         "       trelon_test_host --time-create-destroy <rounds> <bundle> <reference bundle>"
                      << std::endl;
            setApplicationReturnValue(2);
            quit();
            return;
        }
        const juce::File bundle(juce::File::getCurrentWorkingDirectory().getChildFile(args[0]));
        // Run from the message loop, as a host's own code would.
        const auto only = args.size() == 2 ? args[1] : juce::String();
        juce::MessageManager::callAsync(
            [this, bundle, only]
            {
                const int code = runAll(bundle, only);
                setApplicationReturnValue(code);
                quit();
            });
    }

    void shutdown() override {}
    // A quit request from the system ends the run at once, whatever checks are still pending.
    void systemRequestedQuit() override { quit(); }
    void anotherInstanceStarted(const juce::String&) override {}
};

START_JUCE_APPLICATION(HostApplication)
