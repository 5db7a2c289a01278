<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>EngineMessages</name>
    <message>
        <source>ＭＩＤＩ音源がないのでこのソフトは利用できません</source>
        <translation>There is no MIDI output device, so this program cannot be used</translation>
    </message>
    <message>
        <source>ＭＩＤＩデバイスが開けません</source>
        <translation>Cannot open the MIDI device</translation>
    </message>
    <message>
        <source>指定されたデバイス ハンドルが無効です。</source>
        <translation>The specified device handle is invalid.</translation>
    </message>
    <message>
        <source>メモリの割り当てまたはロックができません。</source>
        <translation>Unable to allocate or lock memory.</translation>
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
</TS>
