<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Editor</name>
    <message>
        <source>MIDI port gone: %1</source>
        <translation>MIDI port gone: %1</translation>
    </message>
    <message>
        <source>MIDI port back and reopened: %1</source>
        <translation>MIDI port back and reopened: %1</translation>
    </message>
    <message>
        <source>MIDI port back (auto-reconnect is off): %1</source>
        <translation>MIDI port back (auto-reconnect is off): %1</translation>
    </message>
    <message>
        <source>MIDI port back but could not be opened: %1</source>
        <translation>MIDI port back but could not be opened: %1</translation>
    </message>
    <message>
        <source>MIDI port %1 is missing: using %2 until it comes back</source>
        <translation>MIDI port %1 is missing: using %2 until it comes back</translation>
    </message>
    <message>
        <source>MIDI port %1 is back: moved to it</source>
        <translation>MIDI port %1 is back: moved to it</translation>
    </message>
    <message>
        <source>MIDI input gone: %1</source>
        <translation>MIDI input gone: %1</translation>
    </message>
    <message>
        <source>MIDI input back: %1</source>
        <translation>MIDI input back: %1</translation>
    </message>
    <message>
        <source>MIDI input could not be opened: %1</source>
        <translation>MIDI input could not be opened: %1</translation>
    </message>
    <message>
        <source>Thru falls behind the pacing: exclusive messages dropped (see the monitor)</source>
        <translation>Thru falls behind the pacing: exclusive messages dropped (see the monitor)</translation>
    </message>
    <message>
        <source>Choose the MIDI input the module&apos;s MIDI OUT is connected to, then read again.</source>
        <translation>Choose the MIDI input the module&apos;s MIDI OUT is connected to, then read again.</translation>
    </message>
    <message>
        <source>No reply from the module at %1. Is its MIDI OUT connected to %2?</source>
        <translation>No reply from the module at %1. Is its MIDI OUT connected to %2?</translation>
    </message>
    <message>
        <source>The module&apos;s reply at %1 is out of range. Nothing was changed.</source>
        <translation>The module&apos;s reply at %1 is out of range. Nothing was changed.</translation>
    </message>
    <message>
        <source>The module holds effect type %1, which this program does not describe. Nothing was changed.</source>
        <translation>The module holds effect type %1, which this program does not describe. Nothing was changed.</translation>
    </message>
    <message>
        <source>Read %1 settings in %2 s</source>
        <translation>Read %1 settings in %2 s</translation>
    </message>
    <message>
        <source>unknown type %1</source>
        <translation>unknown type %1</translation>
    </message>
    <message>
        <source>out of range for %1</source>
        <translation>out of range for %1</translation>
    </message>
    <message>
        <source>not followed: %1</source>
        <translation>not followed: %1</translation>
    </message>
    <message>
        <source>Not followed: %1. The module may now differ from the window.</source>
        <translation>Not followed: %1. The module may now differ from the window.</translation>
    </message>
    <message>
        <source>The sound changed while it was read. Nothing was taken; read again to take the module&apos;s.</source>
        <translation>The sound changed while it was read. Nothing was taken; read again to take the module&apos;s.</translation>
    </message>
    <message>
        <source>MIDI port chosen: %1</source>
        <translation>MIDI port chosen: %1</translation>
    </message>
    <message>
        <source>Input too fast: %1 bytes lost</source>
        <translation>Input too fast: %1 bytes lost</translation>
    </message>
    <message>
        <source>Input dropped, %1: %2 bytes</source>
        <translation>Input dropped, %1: %2 bytes</translation>
    </message>
    <message>
        <source>CC %1 on channel %2 now moves %3</source>
        <translation>CC %1 on channel %2 now moves %3</translation>
    </message>
    <message>
        <source>No knob moved for %1 in 30 s: learning stopped</source>
        <translation>No knob moved for %1 in 30 s: learning stopped</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>%1 %2 is out of range %3..%4</source>
        <translation>%1 %2 is out of range %3..%4</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of %2</source>
        <translation>&quot;%1&quot; is not a value of %2</translation>
    </message>
    <message>
        <source>No MIDI output port: connect a MIDI interface or install its driver, then pick it under Port</source>
        <translation>No MIDI output port: connect a MIDI interface or install its driver, then pick it under Port</translation>
    </message>
</context>
<context>
    <name>EffectData</name>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Control Source 1</source>
        <translation>Control Source 1</translation>
    </message>
    <message>
        <source>Control Depth 1</source>
        <translation>Control Depth 1</translation>
    </message>
    <message>
        <source>Control Source 2</source>
        <translation>Control Source 2</translation>
    </message>
    <message>
        <source>Control Depth 2</source>
        <translation>Control Depth 2</translation>
    </message>
    <message>
        <source>Send EQ</source>
        <translation>Send EQ</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>Compressor</translation>
    </message>
    <message>
        <source>Overdrive</source>
        <translation>Overdrive</translation>
    </message>
    <message>
        <source>Distortion</source>
        <translation>Distortion</translation>
    </message>
    <message>
        <source>Enhancer</source>
        <translation>Enhancer</translation>
    </message>
    <message>
        <source>Wah</source>
        <translation>Wah</translation>
    </message>
    <message>
        <source>Auto Wah</source>
        <translation>Auto Wah</translation>
    </message>
    <message>
        <source>Equalizer</source>
        <translation>Equalizer</translation>
    </message>
    <message>
        <source>Phaser</source>
        <translation>Phaser</translation>
    </message>
    <message>
        <source>Chorus/Flanger</source>
        <translation>Chorus/Flanger</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>Chorus</translation>
    </message>
    <message>
        <source>Flanger</source>
        <translation>Flanger</translation>
    </message>
    <message>
        <source>Rotary</source>
        <translation>Rotary</translation>
    </message>
    <message>
        <source>Tremolo/Pan</source>
        <translation>Tremolo/Pan</translation>
    </message>
    <message>
        <source>Pitch Shifter</source>
        <translation>Pitch Shifter</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Thru</source>
        <translation>Thru</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>Modulation</translation>
    </message>
    <message>
        <source>Delay and reverb</source>
        <translation>Delay and reverb</translation>
    </message>
    <message>
        <source>Pitch shift</source>
        <translation>Pitch shift</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>Series of 2</source>
        <translation>Series of 2</translation>
    </message>
    <message>
        <source>Series of 3</source>
        <translation>Series of 3</translation>
    </message>
    <message>
        <source>Series of 4</source>
        <translation>Series of 4</translation>
    </message>
    <message>
        <source>Series of 5</source>
        <translation>Series of 5</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>Pitch 1</source>
        <translation>Pitch 1</translation>
    </message>
    <message>
        <source>Pitch 2</source>
        <translation>Pitch 2</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Lo-Fi</source>
        <translation>Lo-Fi</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>OD/EQ</source>
        <translation>OD/EQ</translation>
    </message>
    <message>
        <source>Comp/OD</source>
        <translation>Comp/OD</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>Wah/OD</source>
        <translation>Wah/OD</translation>
    </message>
    <message>
        <source>Comp/EQ</source>
        <translation>Comp/EQ</translation>
    </message>
    <message>
        <source>Wah/EQ</source>
        <translation>Wah/EQ</translation>
    </message>
    <message>
        <source>Enhancer/Phaser</source>
        <translation>Enhancer/Phaser</translation>
    </message>
    <message>
        <source>Ring Mod/EQ</source>
        <translation>Ring Mod/EQ</translation>
    </message>
    <message>
        <source>Pitch Shift</source>
        <translation>Pitch Shift</translation>
    </message>
    <message>
        <source>OD1</source>
        <translation>OD1</translation>
    </message>
    <message>
        <source>OD2</source>
        <translation>OD2</translation>
    </message>
    <message>
        <source>Ring Modulator</source>
        <translation>Ring Modulator</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Humanizer</source>
        <translation>Humanizer</translation>
    </message>
    <message>
        <source>Tremolo</source>
        <translation>Tremolo</translation>
    </message>
    <message>
        <source>Auto Pan</source>
        <translation>Auto Pan</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>Limiter</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>Reverb</translation>
    </message>
    <message>
        <source>Gate Reverb</source>
        <translation>Gate Reverb</translation>
    </message>
    <message>
        <source>3D Panner</source>
        <translation>3D Panner</translation>
    </message>
</context>
<context>
    <name>EffectDataCollector</name>
    <message>
        <source>Incomplete GS data-set message: it needs an address, data and a checksum</source>
        <translation>Incomplete GS data-set message: it needs an address, data and a checksum</translation>
    </message>
    <message>
        <source>Wrong checksum: %1 expected, %2 found</source>
        <translation>Wrong checksum: %1 expected, %2 found</translation>
    </message>
    <message>
        <source>Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message</source>
        <translation>Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message</translation>
    </message>
    <message>
        <source>Unknown effect type: %1 (not in this program&apos;s list of effects)</source>
        <translation>Unknown effect type: %1 (not in this program&apos;s list of effects)</translation>
    </message>
    <message>
        <source>Value out of range: the effect assign of part %1 takes 0 or 1, not %2</source>
        <translation>Value out of range: the effect assign of part %1 takes 0 or 1, not %2</translation>
    </message>
    <message>
        <source>Value out of range: &quot;%1&quot; takes %2 to %3, not %4</source>
        <translation>Value out of range: &quot;%1&quot; takes %2 to %3, not %4</translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>音源</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>音名</source>
        <translation>Tone</translation>
    </message>
</context>
<context>
    <name>MessageDescriber</name>
    <message>
        <source> ch %1</source>
        <translation> ch %1</translation>
    </message>
    <message>
        <source>GS reset</source>
        <translation>GS reset</translation>
    </message>
    <message>
        <source>EFX part %1 on</source>
        <translation>EFX part %1 on</translation>
    </message>
    <message>
        <source>EFX part %1 off</source>
        <translation>EFX part %1 off</translation>
    </message>
    <message>
        <source>System %1</source>
        <translation>System %1</translation>
    </message>
    <message>
        <source>Note off %1 vel %2</source>
        <translation>Note off %1 vel %2</translation>
    </message>
    <message>
        <source>Note on %1 vel %2</source>
        <translation>Note on %1 vel %2</translation>
    </message>
    <message>
        <source>Key pressure %1 = %2</source>
        <translation>Key pressure %1 = %2</translation>
    </message>
    <message>
        <source>Program %1</source>
        <translation>Program %1</translation>
    </message>
    <message>
        <source>Channel pressure %1</source>
        <translation>Channel pressure %1</translation>
    </message>
    <message>
        <source>Pitch bend %1</source>
        <translation>Pitch bend %1</translation>
    </message>
    <message>
        <source>CC0 bank %1</source>
        <translation>CC0 bank %1</translation>
    </message>
    <message>
        <source>CC10 pan %1</source>
        <translation>CC10 pan %1</translation>
    </message>
    <message>
        <source>CC32 tone map %1</source>
        <translation>CC32 tone map %1</translation>
    </message>
    <message>
        <source>All sound off</source>
        <translation>All sound off</translation>
    </message>
    <message>
        <source>Reset all controllers</source>
        <translation>Reset all controllers</translation>
    </message>
    <message>
        <source>All notes off</source>
        <translation>All notes off</translation>
    </message>
    <message>
        <source>SysEx %1 bytes</source>
        <translation>SysEx %1 bytes</translation>
    </message>
    <message>
        <source>… %1 bytes</source>
        <translation>… %1 bytes</translation>
    </message>
    <message>
        <source> (dev %1)</source>
        <translation> (dev %1)</translation>
    </message>
    <message>
        <source>RQ1 %1 size %2</source>
        <translation>RQ1 %1 size %2</translation>
    </message>
    <message>
        <source>EFX type %1</source>
        <translation>EFX type %1</translation>
    </message>
</context>
<context>
    <name>MuseTextReader</name>
    <message>
        <source>Not a valid *DATA line: %1 at column %2</source>
        <translation>Not a valid *DATA line: %1 at column %2</translation>
    </message>
    <message>
        <source>no closing quote</source>
        <translation>no closing quote</translation>
    </message>
    <message>
        <source>byte %1 is not a data byte</source>
        <translation>byte %1 is not a data byte</translation>
    </message>
    <message>
        <source>expected two hex digits</source>
        <translation>expected two hex digits</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos;</source>
        <translation>unexpected &apos;%1&apos;</translation>
    </message>
    <message>
        <source>text after the closing quote</source>
        <translation>text after the closing quote</translation>
    </message>
    <message>
        <source>Not a valid hex message line: expected two hex digits at column %1</source>
        <translation>Not a valid hex message line: expected two hex digits at column %1</translation>
    </message>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>Status byte %1 inside an exclusive message</translation>
    </message>
    <message>
        <source>Not a valid hex message line: it must end in F7</source>
        <translation>Not a valid hex message line: it must end in F7</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>Not a text file: control byte %1</source>
        <translation>Not a text file: control byte %1</translation>
    </message>
    <message>
        <source>No effect data in the text</source>
        <translation>No effect data in the text</translation>
    </message>
</context>
<context>
    <name>PacingProfile</name>
    <message>
        <source>classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>PatchError</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>PatchFile</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>Cannot open &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>it cannot be read: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, too large for a patch file</source>
        <translation>it is larger than %1 KiB, too large for a patch file</translation>
    </message>
    <message>
        <source>reading it failed</source>
        <translation>reading it failed</translation>
    </message>
</context>
<context>
    <name>PlatformFiles</name>
    <message>
        <source>it is not a regular file</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>it is a folder</translation>
    </message>
</context>
<context>
    <name>PortMessages</name>
    <message>
        <source>指定されたデバイス ハンドルが無効です。</source>
        <translation>The specified device handle is invalid.</translation>
    </message>
    <message>
        <source>メモリの割り当てまたはロックができません。</source>
        <translation>Unable to allocate or lock memory.</translation>
    </message>
    <message>
        <source>ＭＩＤＩデバイスが開けません</source>
        <translation>Cannot open the MIDI device</translation>
    </message>
    <message>
        <source>ＭＩＤＩ音源がないのでこのソフトは利用できません</source>
        <translation>There is no MIDI output device, so this program cannot be used</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Settings file: skipped lines it could not use (%1). The file as it was will be kept as %2.</source>
        <translation>Settings file: skipped lines it could not use (%1). The file as it was will be kept as %2.</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 and %2 more</translation>
    </message>
    <message>
        <source>The settings file %1 is still being written; the last changes may not be saved.</source>
        <translation>The settings file %1 is still being written; the last changes may not be saved.</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Cannot read the settings file %1: %2</source>
        <translation>Cannot read the settings file %1: %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1: %2</source>
        <translation>Cannot write the settings file %1: %2</translation>
    </message>
    <message>
        <source>cannot keep the file as it was in %1: %2</source>
        <translation>cannot keep the file as it was in %1: %2</translation>
    </message>
</context>
<context>
    <name>SmfFile</name>
    <message>
        <source>byte offset %1</source>
        <translation>byte offset %1</translation>
    </message>
    <message>
        <source>Truncated file: the MThd header is cut short</source>
        <translation>Truncated file: the MThd header is cut short</translation>
    </message>
    <message>
        <source>Not a Standard MIDI File: no MThd header</source>
        <translation>Not a Standard MIDI File: no MThd header</translation>
    </message>
    <message>
        <source>Bad MThd header: length %1</source>
        <translation>Bad MThd header: length %1</translation>
    </message>
    <message>
        <source>MIDI file format %1 is not read (only formats 0 and 1)</source>
        <translation>MIDI file format %1 is not read (only formats 0 and 1)</translation>
    </message>
    <message>
        <source>Truncated file: track %1 of %2 is missing</source>
        <translation>Truncated file: track %1 of %2 is missing</translation>
    </message>
    <message>
        <source>Truncated track: its chunk claims %1 bytes, the file has %2 left</source>
        <translation>Truncated track: its chunk claims %1 bytes, the file has %2 left</translation>
    </message>
    <message>
        <source>track %1, %2</source>
        <translation>track %1, %2</translation>
    </message>
    <message>
        <source>delta time</source>
        <translation>delta time</translation>
    </message>
    <message>
        <source>The track is too long: its ticks pass 2^32</source>
        <translation>The track is too long: its ticks pass 2^32</translation>
    </message>
    <message>
        <source>Truncated event: the track ends after its delta time</source>
        <translation>Truncated event: the track ends after its delta time</translation>
    </message>
    <message>
        <source>Exclusive message not finished: the track ends before its F7</source>
        <translation>Exclusive message not finished: the track ends before its F7</translation>
    </message>
    <message>
        <source>Exclusive message not finished: another event comes before its F7</source>
        <translation>Exclusive message not finished: another event comes before its F7</translation>
    </message>
    <message>
        <source>Data byte %1 without a running status</source>
        <translation>Data byte %1 without a running status</translation>
    </message>
    <message>
        <source>Undefined event status %1</source>
        <translation>Undefined event status %1</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a channel message</source>
        <translation>Truncated event: the track ends inside a channel message</translation>
    </message>
    <message>
        <source>Status byte %1 where a data byte belongs</source>
        <translation>Status byte %1 where a data byte belongs</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a meta event</source>
        <translation>Truncated event: the track ends inside a meta event</translation>
    </message>
    <message>
        <source>meta event</source>
        <translation>meta event</translation>
    </message>
    <message>
        <source>exclusive event</source>
        <translation>exclusive event</translation>
    </message>
    <message>
        <source>Exclusive message not finished: a new F0 comes before its F7</source>
        <translation>Exclusive message not finished: a new F0 comes before its F7</translation>
    </message>
    <message>
        <source>Truncated event: the %1 claims %2 bytes, the track has %3 left</source>
        <translation>Truncated event: the %1 claims %2 bytes, the track has %3 left</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a %1</source>
        <translation>Truncated event: the track ends inside a %1</translation>
    </message>
    <message>
        <source>Bad %1: a variable-length number longer than four bytes</source>
        <translation>Bad %1: a variable-length number longer than four bytes</translation>
    </message>
    <message>
        <source>track %1, event %2, %3</source>
        <translation>track %1, event %2, %3</translation>
    </message>
</context>
<context>
    <name>SmfReader</name>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>Status byte %1 inside an exclusive message</translation>
    </message>
    <message>
        <source>No effect data in the file</source>
        <translation>No effect data in the file</translation>
    </message>
</context>
<context>
    <name>SongPoint</name>
    <message>
        <source>part %1</source>
        <translation>part %1</translation>
    </message>
    <message>
        <source>parts %1 and %2</source>
        <translation>parts %1 and %2</translation>
    </message>
    <message>
        <source>GS reset</source>
        <translation>GS reset</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 more settings</source>
        <translation>%1 more settings</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 off</translation>
    </message>
    <message>
        <source>nothing set here (holds %1)</source>
        <translation>nothing set here (holds %1)</translation>
    </message>
</context>
<context>
    <name>SongReader</name>
    <message>
        <source>A RIFF file that is no RMID song</source>
        <translation>A RIFF file that is no RMID song</translation>
    </message>
    <message>
        <source>Truncated RMID chunk: it claims %1 bytes, the file has %2 left</source>
        <translation>Truncated RMID chunk: it claims %1 bytes, the file has %2 left</translation>
    </message>
    <message>
        <source>An RMID file without a data chunk</source>
        <translation>An RMID file without a data chunk</translation>
    </message>
    <message>
        <source>Bad MThd header: division 0</source>
        <translation>Bad MThd header: division 0</translation>
    </message>
    <message>
        <source>A song without any track</source>
        <translation>A song without any track</translation>
    </message>
</context>
<context>
    <name>SongSession</name>
    <message>
        <source>No song is open</source>
        <translation>No song is open</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2</source>
        <translation>Cannot save &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SongWriter</name>
    <message>
        <source>Track %1 would need a wait longer than a MIDI file can hold</source>
        <translation>Track %1 would need a wait longer than a MIDI file can hold</translation>
    </message>
</context>
<context>
    <name>SoundLibrary</name>
    <message>
        <source>A sound needs a name.</source>
        <translation>A sound needs a name.</translation>
    </message>
    <message>
        <source>A name cannot hold any of / \ : * ? &quot; &lt; &gt; | nor a control character.</source>
        <translation>A name cannot hold any of / \ : * ? &quot; &lt; &gt; | nor a control character.</translation>
    </message>
    <message>
        <source>Cannot make the library folder %1: %2</source>
        <translation>Cannot make the library folder %1: %2</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot; in the library: %2</source>
        <translation>Cannot save &quot;%1&quot; in the library: %2</translation>
    </message>
    <message>
        <source>The library has a sound named &quot;%1&quot; already.</source>
        <translation>The library has a sound named &quot;%1&quot; already.</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot;: %2</source>
        <translation>Cannot rename &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;: %2</source>
        <translation>Cannot delete &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SyxReader</name>
    <message>
        <source>byte offset %1</source>
        <translation>byte offset %1</translation>
    </message>
    <message>
        <source>Unexpected byte %1 where an exclusive message (F0) should start</source>
        <translation>Unexpected byte %1 where an exclusive message (F0) should start</translation>
    </message>
    <message>
        <source>Truncated exclusive message: the file ends before its F7</source>
        <translation>Truncated exclusive message: the file ends before its F7</translation>
    </message>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>Status byte %1 inside an exclusive message</translation>
    </message>
    <message>
        <source>No effect data in the file</source>
        <translation>No effect data in the file</translation>
    </message>
</context>
<context>
    <name>WireMonitor</name>
    <message>
        <source>error code %1</source>
        <translation>error code %1</translation>
    </message>
    <message>
        <source>data bytes with no status</source>
        <translation>data bytes with no status</translation>
    </message>
    <message>
        <source>message cut short</source>
        <translation>message cut short</translation>
    </message>
    <message>
        <source>exclusive message cut short</source>
        <translation>exclusive message cut short</translation>
    </message>
    <message>
        <source>exclusive message over 4 KB</source>
        <translation>exclusive message over 4 KB</translation>
    </message>
    <message>
        <source>F7 with no exclusive message</source>
        <translation>F7 with no exclusive message</translation>
    </message>
    <message>
        <source>input too fast, bytes lost</source>
        <translation>input too fast, bytes lost</translation>
    </message>
    <message>
        <source>thru behind the pacing, exclusive messages</source>
        <translation>thru behind the pacing, exclusive messages</translation>
    </message>
    <message>
        <source>not a message</source>
        <translation>not a message</translation>
    </message>
    <message>
        <source>Dropped, %1: %2 bytes</source>
        <translation>Dropped, %1: %2 bytes</translation>
    </message>
</context>
<context>
    <name>gsod::ConnectionRow</name>
    <message>
        <source>Pacing</source>
        <translation>Pacing</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Device ID</translation>
    </message>
    <message>
        <source>MIDI monitor</source>
        <translation>MIDI monitor</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>What the program does to the module on its own</source>
        <translation>What the program does to the module on its own</translation>
    </message>
    <message>
        <source>Reset the module and send the sound at start</source>
        <translation>Reset the module and send the sound at start</translation>
    </message>
    <message>
        <source>Switch the effect off when quitting</source>
        <translation>Switch the effect off when quitting</translation>
    </message>
    <message>
        <source>Reopen a port that comes back</source>
        <translation>Reopen a port that comes back</translation>
    </message>
    <message>
        <source>The original waits: 300 ms before each parameter, 100 ms after the type, an assign or the reset. Safe with any module and any interface; send-all takes about 5 s.</source>
        <translation>The original waits: 300 ms before each parameter, 100 ms after the type, an assign or the reset. Safe with any module and any interface; send-all takes about 5 s.</translation>
    </message>
    <message>
        <source>The module&apos;s own limit: 40 ms between exclusive messages, 50 ms after a reset. Fast and smooth for a module connected directly.</source>
        <translation>The module&apos;s own limit: 40 ms between exclusive messages, 50 ms after a reset. Fast and smooth for a module connected directly.</translation>
    </message>
    <message>
        <source>Your own waits: choosing this, again too, opens them for editing; the settings file keeps them. For a slow MIDI interface or a chain of devices.</source>
        <translation>Your own waits: choosing this, again too, opens them for editing; the settings file keeps them. For a slow MIDI interface or a chain of devices.</translation>
    </message>
    <message>
        <source>%1...</source>
        <comment>a list item that opens a dialog</comment>
        <translation>%1...</translation>
    </message>
</context>
<context>
    <name>gsod::ControllerMenu</name>
    <message>
        <source>Learn controller</source>
        <translation>Learn controller</translation>
    </message>
    <message>
        <source>Forget controller</source>
        <translation>Forget controller</translation>
    </message>
    <message>
        <source>Controlled by CC %1 on channel %2</source>
        <translation>Controlled by CC %1 on channel %2</translation>
    </message>
    <message>
        <source>Cancel learning</source>
        <translation>Cancel learning</translation>
    </message>
</context>
<context>
    <name>gsod::EffectPage</name>
    <message>
        <source>Moved by control source %1 as well</source>
        <translation>Moved by control source %1 as well</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>Response</translation>
    </message>
</context>
<context>
    <name>gsod::EffectTypeList</name>
    <message>
        <source>Effect type: choosing one loads its defaults on the module</source>
        <translation>Effect type: choosing one loads its defaults on the module</translation>
    </message>
</context>
<context>
    <name>gsod::InputRow</name>
    <message>
        <source>Thru to the part</source>
        <translation>Thru to the part</translation>
    </message>
    <message>
        <source>Thru as it is</source>
        <translation>Thru as it is</translation>
    </message>
    <message>
        <source>No thru</source>
        <translation>No thru</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>The MIDI port the program listens to: the module&apos;s MIDI OUT to read it back, or a keyboard to play through</source>
        <translation>The MIDI port the program listens to: the module&apos;s MIDI OUT to read it back, or a keyboard to play through</translation>
    </message>
    <message>
        <source>Read the effect the module holds into the window (Ctrl+Shift+R)</source>
        <translation>Read the effect the module holds into the window (Ctrl+Shift+R)</translation>
    </message>
    <message>
        <source>Follow effect messages</source>
        <translation>Follow effect messages</translation>
    </message>
    <message>
        <source>Effect messages arriving at the input (a sequencer, the module&apos;s panel) change the window, without being sent back</source>
        <translation>Effect messages arriving at the input (a sequencer, the module&apos;s panel) change the window, without being sent back</translation>
    </message>
    <message>
        <source>Where notes, controllers and exclusive messages arriving at the input go: to the selected part&apos;s channel, on their own channel, or nowhere</source>
        <translation>Where notes, controllers and exclusive messages arriving at the input go: to the selected part&apos;s channel, on their own channel, or nowhere</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Cancel reading</source>
        <translation>Cancel reading</translation>
    </message>
    <message>
        <source>Read from module</source>
        <translation>Read from module</translation>
    </message>
</context>
<context>
    <name>gsod::LanguageMenu</name>
    <message>
        <source>Language (from the next start)</source>
        <translation>Language (from the next start)</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>As the system</translation>
    </message>
    <message>
        <source>The language changes at the next start</source>
        <translation>The language changes at the next start</translation>
    </message>
</context>
<context>
    <name>gsod::LearnIndicator</name>
    <message>
        <source>Move a knob for %1… (Escape cancels)</source>
        <translation>Move a knob for %1… (Escape cancels)</translation>
    </message>
</context>
<context>
    <name>gsod::LibraryPanel</name>
    <message>
        <source>Library</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Rename...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Library (%1)</source>
        <translation>Library (%1)</translation>
    </message>
    <message>
        <source>Add to library</source>
        <translation>Add to library</translation>
    </message>
    <message>
        <source>The library has a sound named &quot;%1&quot; already. Replace it?</source>
        <translation>The library has a sound named &quot;%1&quot; already. Replace it?</translation>
    </message>
    <message>
        <source>Rename sound</source>
        <translation>Rename sound</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from the library?</source>
        <translation>Delete &quot;%1&quot; from the library?</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>gsod::MainWindow</name>
    <message>
        <source>Pick a tone by its name (Ctrl+T)</source>
        <translation>Pick a tone by its name (Ctrl+T)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>(no MIDI output port)</source>
        <translation>(no MIDI output port)</translation>
    </message>
</context>
<context>
    <name>gsod::MonitorPanel</name>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Save as text...</source>
        <translation>Save as text...</translation>
    </message>
    <message>
        <source>Save MIDI monitor</source>
        <translation>Save MIDI monitor</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>Could not save %1</translation>
    </message>
</context>
<context>
    <name>gsod::PacingDialog</name>
    <message>
        <source>After type or assign</source>
        <translation>After type or assign</translation>
    </message>
    <message>
        <source>After the effect type or an effect assign, before the next message; the module loads the type&apos;s defaults meanwhile</source>
        <translation>After the effect type or an effect assign, before the next message; the module loads the type&apos;s defaults meanwhile</translation>
    </message>
    <message>
        <source>After reset</source>
        <translation>After reset</translation>
    </message>
    <message>
        <source>After the GS reset sent at start, while the module resets</source>
        <translation>After the GS reset sent at start, while the module resets</translation>
    </message>
    <message>
        <source>Before a parameter</source>
        <translation>Before a parameter</translation>
    </message>
    <message>
        <source>Before each parameter message; a value moved meanwhile goes out in its place</source>
        <translation>Before each parameter message; a value moved meanwhile goes out in its place</translation>
    </message>
    <message>
        <source>After a parameter</source>
        <translation>After a parameter</translation>
    </message>
    <message>
        <source>After each parameter message, before the next message</source>
        <translation>After each parameter message, before the next message</translation>
    </message>
    <message>
        <source>Between open attempts</source>
        <translation>Between open attempts</translation>
    </message>
    <message>
        <source>Between two attempts to open the MIDI port, before a failure is shown</source>
        <translation>Between two attempts to open the MIDI port, before a failure is shown</translation>
    </message>
    <message>
        <source>After the GS reset sent to the newly chosen device</source>
        <translation>After the GS reset sent to the newly chosen device</translation>
    </message>
    <message>
        <source>First pause</source>
        <translation>First pause</translation>
    </message>
    <message>
        <source>A pause after that reset, before the sound goes out to the new device</source>
        <translation>A pause after that reset, before the sound goes out to the new device</translation>
    </message>
    <message>
        <source>Second pause</source>
        <translation>Second pause</translation>
    </message>
    <message>
        <source>A further pause after the first, before the sound goes out to the new device</source>
        <translation>A further pause after the first, before the sound goes out to the new device</translation>
    </message>
    <message>
        <source>Custom waits</source>
        <translation>Custom waits</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Device switch</source>
        <translation>Device switch</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>gsod::PartRow</name>
    <message>
        <source>Part</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>The part the effect switch, the tone and the play keys address (part n plays on channel n)</source>
        <translation>The part the effect switch, the tone and the play keys address (part n plays on channel n)</translation>
    </message>
    <message>
        <source>Effect on parts</source>
        <translation>Effect on parts</translation>
    </message>
    <message>
        <source>Part %1 through the effect</source>
        <translation>Part %1 through the effect</translation>
    </message>
</context>
<context>
    <name>gsod::ResponsePlot</name>
    <message>
        <source>The textbook response of these settings, not a measurement of the module</source>
        <translation>The textbook response of these settings, not a measurement of the module</translation>
    </message>
</context>
<context>
    <name>gsod::SignalFlowStrip</name>
    <message>
        <source>Moved by control source %1</source>
        <translation>Moved by control source %1</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
</context>
<context>
    <name>gsod::SongActions</name>
    <message>
        <source>Open song...</source>
        <translation>Open song...</translation>
    </message>
    <message>
        <source>Save song</source>
        <translation>Save song</translation>
    </message>
    <message>
        <source>Save song as...</source>
        <translation>Save song as...</translation>
    </message>
    <message>
        <source>Close song</source>
        <translation>Close song</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>Song</translation>
    </message>
    <message>
        <source>Song: the effect points of a MIDI file (%1); Ctrl+S saves an open song</source>
        <translation>Song: the effect points of a MIDI file (%1); Ctrl+S saves an open song</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>Open song</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi *.rmi);;All files (*)</source>
        <translation>Standard MIDI files (*.mid *.midi *.rmi);;All files (*)</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>Opening %1...</translation>
    </message>
    <message>
        <source>Save song as</source>
        <translation>Save song as</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>Standard MIDI files (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; has unsaved changes. Save them first?</source>
        <translation>The song &quot;%1&quot; has unsaved changes. Save them first?</translation>
    </message>
</context>
<context>
    <name>gsod::SongPanel</name>
    <message>
        <source>New point at bar</source>
        <translation>New point at bar</translation>
    </message>
    <message>
        <source>New effect point here</source>
        <translation>New effect point here</translation>
    </message>
    <message>
        <source>Delete effect point</source>
        <translation>Delete effect point</translation>
    </message>
    <message>
        <source>New point</source>
        <translation>New point</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Save song</source>
        <translation>Save song</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Sets</translation>
    </message>
    <message>
        <source>%1 (changed)</source>
        <translation>%1 (changed)</translation>
    </message>
    <message>
        <source>Track %1, tick %2</source>
        <translation>Track %1, tick %2</translation>
    </message>
    <message>
        <source>%1; changed, written when the song is saved</source>
        <translation>%1; changed, written when the song is saved</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
</context>
<context>
    <name>gsod::SoundActions</name>
    <message>
        <source>Open...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>Send All</translation>
    </message>
    <message>
        <source>A/B: B</source>
        <translation>A/B: B</translation>
    </message>
    <message>
        <source>A/B: A</source>
        <translation>A/B: A</translation>
    </message>
    <message>
        <source>Open sound</source>
        <translation>Open sound</translation>
    </message>
    <message>
        <source>Patch files (*.syx *.mid *.midi *.txt);;All files (*)</source>
        <translation>Patch files (*.syx *.mid *.midi *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Pasted text: %1</source>
        <translation>Pasted text: %1</translation>
    </message>
    <message>
        <source>Save sound</source>
        <translation>Save sound</translation>
    </message>
    <message>
        <source>SysEx files (*.syx)</source>
        <translation>SysEx files (*.syx)</translation>
    </message>
    <message>
        <source>Export MIDI file</source>
        <translation>Export MIDI file</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid)</source>
        <translation>Standard MIDI files (*.mid)</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. A file already there is unchanged.</source>
        <translation>Cannot save &quot;%1&quot;: %2. A file already there is unchanged.</translation>
    </message>
    <message>
        <source>Copy B to A</source>
        <translation>Copy B to A</translation>
    </message>
    <message>
        <source>Copy A to B</source>
        <translation>Copy A to B</translation>
    </message>
    <message>
        <source>Right-click: %1 (%2)</source>
        <translation>Right-click: %1 (%2)</translation>
    </message>
    <message>
        <source>Switch between the sounds A and B (%1)</source>
        <translation>Switch between the sounds A and B (%1)</translation>
    </message>
    <message>
        <source>B was never used: the first switch copies A into B</source>
        <translation>B was never used: the first switch copies A into B</translation>
    </message>
</context>
<context>
    <name>gsod::ToneBrowser</name>
    <message>
        <source>Tones</source>
        <translation>Tones</translation>
    </message>
    <message>
        <source>Filter by name or program number</source>
        <translation>Filter by name or program number</translation>
    </message>
</context>
<context>
    <name>gsod::ValueEntry</name>
    <message>
        <source>Double-click to type a value</source>
        <translation>Double-click to type a value</translation>
    </message>
</context>
</TS>
