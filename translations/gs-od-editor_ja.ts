<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Editor</name>
    <message>
        <source>MIDI port gone: %1</source>
        <translation>MIDIポートがなくなりました: %1</translation>
    </message>
    <message>
        <source>MIDI port back and reopened: %1</source>
        <translation>MIDIポートが戻ったので開き直しました: %1</translation>
    </message>
    <message>
        <source>MIDI port back (auto-reconnect is off): %1</source>
        <translation>MIDIポートが戻りました（自動再接続はオフです）: %1</translation>
    </message>
    <message>
        <source>MIDI port back but could not be opened: %1</source>
        <translation>MIDIポートが戻りましたが、開けませんでした: %1</translation>
    </message>
    <message>
        <source>MIDI port %1 is missing: using %2 until it comes back</source>
        <translation>MIDIポート %1 が見つかりません: 戻るまで %2 を使います</translation>
    </message>
    <message>
        <source>MIDI port %1 is back: moved to it</source>
        <translation>MIDIポート %1 が戻りました: そちらに切り替えました</translation>
    </message>
    <message>
        <source>MIDI input gone: %1</source>
        <translation>MIDI入力がなくなりました: %1</translation>
    </message>
    <message>
        <source>MIDI input back: %1</source>
        <translation>MIDI入力が戻りました: %1</translation>
    </message>
    <message>
        <source>MIDI input could not be opened: %1</source>
        <translation>MIDI入力を開けません: %1</translation>
    </message>
    <message>
        <source>Thru falls behind the pacing: exclusive messages dropped (see the monitor)</source>
        <translation>スルーが送信間隔に追いつかず、エクスクルーシブ・メッセージを捨てました(モニターを参照)</translation>
    </message>
    <message>
        <source>Choose the MIDI input the module&apos;s MIDI OUT is connected to, then read again.</source>
        <translation>音源のMIDI OUTをつないだMIDI入力を選んでから、もう一度読み込んでください。</translation>
    </message>
    <message>
        <source>No reply from the module at %1. Is its MIDI OUT connected to %2?</source>
        <translation>音源から %1 の返事がありません。音源のMIDI OUTは %2 につながっていますか?</translation>
    </message>
    <message>
        <source>The module&apos;s reply at %1 is out of range. Nothing was changed.</source>
        <translation>音源の %1 の返事が範囲外です。何も変えていません。</translation>
    </message>
    <message>
        <source>The module holds effect type %1, which this program does not describe. Nothing was changed.</source>
        <translation>音源のエフェクト・タイプ %1 はこのソフトにはありません。何も変えていません。</translation>
    </message>
    <message>
        <source>Read %1 settings in %2 s</source>
        <translation>%1 件の設定を %2 秒で読み込みました</translation>
    </message>
    <message>
        <source>unknown type %1</source>
        <translation>未知のタイプ %1</translation>
    </message>
    <message>
        <source>out of range for %1</source>
        <translation>%1 の範囲外</translation>
    </message>
    <message>
        <source>not followed: %1</source>
        <translation>追従せず: %1</translation>
    </message>
    <message>
        <source>Not followed: %1. The module may now differ from the window.</source>
        <translation>追従しませんでした: %1。音源と画面の内容が違っているかもしれません。</translation>
    </message>
    <message>
        <source>The sound changed while it was read. Nothing was taken; read again to take the module&apos;s.</source>
        <translation>読み込み中にエフェクト設定が変わったので、何も取り込んでいません。音源の設定を取り込むにはもう一度読み込んでください。</translation>
    </message>
    <message>
        <source>MIDI port chosen: %1</source>
        <translation>MIDIポートを選びました: %1</translation>
    </message>
    <message>
        <source>Input too fast: %1 bytes lost</source>
        <translation>入力が速すぎます: %1 バイト失われました</translation>
    </message>
    <message>
        <source>Input dropped, %1: %2 bytes</source>
        <translation>入力を捨てました、%1: %2 バイト</translation>
    </message>
    <message>
        <source>CC %1 on channel %2 now moves %3</source>
        <translation>チャンネル %2 の CC %1 で %3 が動きます</translation>
    </message>
    <message>
        <source>No knob moved for %1 in 30 s: learning stopped</source>
        <translation>30 秒間 %1 のつまみが動かなかったので学習をやめました</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>バンク</translation>
    </message>
    <message>
        <source>%1 %2 is out of range %3..%4</source>
        <translation>%1 %2 は範囲 %3..%4 の外です</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a value of %2</source>
        <translation>「%1」は %2 の値ではありません</translation>
    </message>
    <message>
        <source>No MIDI output port: connect a MIDI interface or install its driver, then pick it under Port</source>
        <translation>ＭＩＤＩ出力ポートがありません。ＭＩＤＩインターフェースをつなぐかドライバーを入れて、「音源」で選んでください</translation>
    </message>
</context>
<context>
    <name>EffectData</name>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Control Source 1</source>
        <translation>コントロール・ソース1</translation>
    </message>
    <message>
        <source>Control Depth 1</source>
        <translation>コントロール・デプス1</translation>
    </message>
    <message>
        <source>Control Source 2</source>
        <translation>コントロール・ソース2</translation>
    </message>
    <message>
        <source>Control Depth 2</source>
        <translation>コントロール・デプス2</translation>
    </message>
    <message>
        <source>Send EQ</source>
        <translation>センドEQ</translation>
    </message>
    <message>
        <source>Compressor</source>
        <translation>コンプレッサー</translation>
    </message>
    <message>
        <source>Overdrive</source>
        <translation>オーバードライブ</translation>
    </message>
    <message>
        <source>Distortion</source>
        <translation>ディストーション</translation>
    </message>
    <message>
        <source>Enhancer</source>
        <translation>エンハンサー</translation>
    </message>
    <message>
        <source>Wah</source>
        <translation>ワウ</translation>
    </message>
    <message>
        <source>Auto Wah</source>
        <translation>オート・ワウ</translation>
    </message>
    <message>
        <source>Equalizer</source>
        <translation>イコライザー</translation>
    </message>
    <message>
        <source>Phaser</source>
        <translation>フェイザー</translation>
    </message>
    <message>
        <source>Chorus/Flanger</source>
        <translation>コーラス/フランジャー</translation>
    </message>
    <message>
        <source>Chorus</source>
        <translation>コーラス</translation>
    </message>
    <message>
        <source>Flanger</source>
        <translation>フランジャー</translation>
    </message>
    <message>
        <source>Rotary</source>
        <translation>ロータリー</translation>
    </message>
    <message>
        <source>Tremolo/Pan</source>
        <translation>トレモロ/パン</translation>
    </message>
    <message>
        <source>Pitch Shifter</source>
        <translation>ピッチ・シフター</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>ディレイ</translation>
    </message>
    <message>
        <source>Thru</source>
        <translation>スルー</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Modulation</source>
        <translation>モジュレーション</translation>
    </message>
    <message>
        <source>Delay and reverb</source>
        <translation>ディレイとリバーブ</translation>
    </message>
    <message>
        <source>Pitch shift</source>
        <translation>ピッチ・シフト</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Series of 2</source>
        <translation>2段直列</translation>
    </message>
    <message>
        <source>Series of 3</source>
        <translation>3段直列</translation>
    </message>
    <message>
        <source>Series of 4</source>
        <translation>4段直列</translation>
    </message>
    <message>
        <source>Series of 5</source>
        <translation>5段直列</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>並列</translation>
    </message>
    <message>
        <source>Pitch 1</source>
        <translation>ピッチ1</translation>
    </message>
    <message>
        <source>Pitch 2</source>
        <translation>ピッチ2</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>エフェクト</translation>
    </message>
    <message>
        <source>Lo-Fi</source>
        <translation>ローファイ</translation>
    </message>
    <message>
        <source>Noise</source>
        <translation>ノイズ</translation>
    </message>
    <message>
        <source>OD/EQ</source>
        <translation>OD/EQ</translation>
    </message>
    <message>
        <source>Comp/OD</source>
        <translation>コンプ/OD</translation>
    </message>
    <message>
        <source>EQ</source>
        <translation>EQ</translation>
    </message>
    <message>
        <source>Wah/OD</source>
        <translation>ワウ/OD</translation>
    </message>
    <message>
        <source>Comp/EQ</source>
        <translation>コンプ/EQ</translation>
    </message>
    <message>
        <source>Wah/EQ</source>
        <translation>ワウ/EQ</translation>
    </message>
    <message>
        <source>Enhancer/Phaser</source>
        <translation>エンハンサー/フェイザー</translation>
    </message>
    <message>
        <source>Ring Mod/EQ</source>
        <translation>リング・モジュレーター/EQ</translation>
    </message>
    <message>
        <source>Pitch Shift</source>
        <translation>ピッチ・シフト</translation>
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
        <translation>リング変調</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>スペクトラム</translation>
    </message>
    <message>
        <source>Humanizer</source>
        <translation>ヒューマナイザー</translation>
    </message>
    <message>
        <source>Tremolo</source>
        <translation>トレモロ</translation>
    </message>
    <message>
        <source>Auto Pan</source>
        <translation>オート・パン</translation>
    </message>
    <message>
        <source>Limiter</source>
        <translation>リミッター</translation>
    </message>
    <message>
        <source>Reverb</source>
        <translation>リバーブ</translation>
    </message>
    <message>
        <source>Gate Reverb</source>
        <translation>ゲート・リバーブ</translation>
    </message>
    <message>
        <source>3D Panner</source>
        <translation>3Dパンナー</translation>
    </message>
</context>
<context>
    <name>EffectDataCollector</name>
    <message>
        <source>Incomplete GS data-set message: it needs an address, data and a checksum</source>
        <translation>GSのデータセット・メッセージが不完全です: アドレス、データ、チェックサムが必要です</translation>
    </message>
    <message>
        <source>Wrong checksum: %1 expected, %2 found</source>
        <translation>チェックサムが違います: %1 のはずが %2 です</translation>
    </message>
    <message>
        <source>Incomplete effect type: both of its bytes (40 03 00 and 40 03 01) must be in one message</source>
        <translation>エフェクト・タイプが不完全です: 2バイト（40 03 00 と 40 03 01）が一つのメッセージに揃っている必要があります</translation>
    </message>
    <message>
        <source>Unknown effect type: %1 (not in this program&apos;s list of effects)</source>
        <translation>未対応のエフェクト・タイプです: %1（このソフトのエフェクト一覧にありません）</translation>
    </message>
    <message>
        <source>Value out of range: the effect assign of part %1 takes 0 or 1, not %2</source>
        <translation>値が範囲外です: パート%1のエフェクト割り当ては 0 か 1 で、%2 は使えません</translation>
    </message>
    <message>
        <source>Value out of range: &quot;%1&quot; takes %2 to %3, not %4</source>
        <translation>値が範囲外です: 「%1」は %2〜%3 で、%4 は使えません</translation>
    </message>
</context>
<context>
    <name>MainWindowUi</name>
    <message>
        <source>音源</source>
        <translation>音源</translation>
    </message>
    <message>
        <source>音名</source>
        <translation>音名</translation>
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
        <translation>GSリセット</translation>
    </message>
    <message>
        <source>EFX part %1 on</source>
        <translation>EFX パート%1 オン</translation>
    </message>
    <message>
        <source>EFX part %1 off</source>
        <translation>EFX パート%1 オフ</translation>
    </message>
    <message>
        <source>System %1</source>
        <translation>システム %1</translation>
    </message>
    <message>
        <source>Note off %1 vel %2</source>
        <translation>ノートオフ %1 ベロシティ %2</translation>
    </message>
    <message>
        <source>Note on %1 vel %2</source>
        <translation>ノートオン %1 ベロシティ %2</translation>
    </message>
    <message>
        <source>Key pressure %1 = %2</source>
        <translation>キープレッシャー %1 = %2</translation>
    </message>
    <message>
        <source>Program %1</source>
        <translation>プログラム %1</translation>
    </message>
    <message>
        <source>Channel pressure %1</source>
        <translation>チャンネルプレッシャー %1</translation>
    </message>
    <message>
        <source>Pitch bend %1</source>
        <translation>ピッチベンド %1</translation>
    </message>
    <message>
        <source>CC0 bank %1</source>
        <translation>CC0 バンク %1</translation>
    </message>
    <message>
        <source>CC10 pan %1</source>
        <translation>CC10 パン %1</translation>
    </message>
    <message>
        <source>CC32 tone map %1</source>
        <translation>CC32 音色マップ %1</translation>
    </message>
    <message>
        <source>All sound off</source>
        <translation>オール・サウンド・オフ</translation>
    </message>
    <message>
        <source>Reset all controllers</source>
        <translation>リセット・オール・コントローラー</translation>
    </message>
    <message>
        <source>All notes off</source>
        <translation>オール・ノート・オフ</translation>
    </message>
    <message>
        <source>SysEx %1 bytes</source>
        <translation>SysEx %1 バイト</translation>
    </message>
    <message>
        <source>… %1 bytes</source>
        <translation>… 全 %1 バイト</translation>
    </message>
    <message>
        <source> (dev %1)</source>
        <translation>（デバイスID %1）</translation>
    </message>
    <message>
        <source>RQ1 %1 size %2</source>
        <translation>RQ1 %1 サイズ %2</translation>
    </message>
    <message>
        <source>EFX type %1</source>
        <translation>EFXタイプ %1</translation>
    </message>
</context>
<context>
    <name>MuseTextReader</name>
    <message>
        <source>Not a valid *DATA line: %1 at column %2</source>
        <translation>*DATA 行が正しくありません（%2 桁目）: %1</translation>
    </message>
    <message>
        <source>no closing quote</source>
        <translation>閉じる引用符がありません</translation>
    </message>
    <message>
        <source>byte %1 is not a data byte</source>
        <translation>バイト %1 はデータ・バイトではありません</translation>
    </message>
    <message>
        <source>expected two hex digits</source>
        <translation>16進数2桁が必要です</translation>
    </message>
    <message>
        <source>unexpected &apos;%1&apos;</source>
        <translation>予期しない「%1」があります</translation>
    </message>
    <message>
        <source>text after the closing quote</source>
        <translation>閉じる引用符の後に文字があります</translation>
    </message>
    <message>
        <source>Not a valid hex message line: expected two hex digits at column %1</source>
        <translation>16進メッセージ行が正しくありません（%1 桁目）: 16進数2桁が必要です</translation>
    </message>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>エクスクルーシブ・メッセージの中にステータス・バイト %1 があります</translation>
    </message>
    <message>
        <source>Not a valid hex message line: it must end in F7</source>
        <translation>16進メッセージ行が正しくありません: 最後は F7 でなければなりません</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1 行目</translation>
    </message>
    <message>
        <source>Not a text file: control byte %1</source>
        <translation>テキストファイルではありません: 制御バイト %1 があります</translation>
    </message>
    <message>
        <source>No effect data in the text</source>
        <translation>テキストにエフェクトのデータがありません</translation>
    </message>
</context>
<context>
    <name>PacingProfile</name>
    <message>
        <source>classic</source>
        <translation>従来</translation>
    </message>
    <message>
        <source>module</source>
        <translation>音源準拠</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>カスタム</translation>
    </message>
</context>
<context>
    <name>PatchError</name>
    <message>
        <source>&quot;%1&quot;: %2</source>
        <translation>「%1」: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>PatchFile</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2</source>
        <translation>「%1」を開けません: %2</translation>
    </message>
    <message>
        <source>there is no such file</source>
        <translation>そのようなファイルはありません</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>ファイルではなくフォルダです</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>読み込めません: %1</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, too large for a patch file</source>
        <translation>%1 KiB を超えていて、パッチファイルとしては大きすぎます</translation>
    </message>
    <message>
        <source>reading it failed</source>
        <translation>読み込みに失敗しました</translation>
    </message>
</context>
<context>
    <name>PlatformFiles</name>
    <message>
        <source>it is not a regular file</source>
        <translation>通常のファイルではありません</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>フォルダです</translation>
    </message>
</context>
<context>
    <name>PortMessages</name>
    <message>
        <source>指定されたデバイス ハンドルが無効です。</source>
        <translation>指定されたデバイス ハンドルが無効です。</translation>
    </message>
    <message>
        <source>メモリの割り当てまたはロックができません。</source>
        <translation>メモリの割り当てまたはロックができません。</translation>
    </message>
    <message>
        <source>ＭＩＤＩデバイスが開けません</source>
        <translation>ＭＩＤＩデバイスが開けません</translation>
    </message>
    <message>
        <source>ＭＩＤＩ音源がないのでこのソフトは利用できません</source>
        <translation>ＭＩＤＩ音源がないのでこのソフトは利用できません</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>Settings file: skipped lines it could not use (%1). The file as it was will be kept as %2.</source>
        <translation>設定ファイル: 使えない行を読み飛ばしました (%1)。元のファイルは %2 として保存されます。</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 ほか %2 行</translation>
    </message>
    <message>
        <source>The settings file %1 is still being written; the last changes may not be saved.</source>
        <translation>設定ファイル %1 はまだ書き込み中です。最後の変更は保存されていないかもしれません。</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Cannot read the settings file %1: %2</source>
        <translation>設定ファイル %1 を読み込めません: %2</translation>
    </message>
    <message>
        <source>Cannot write the settings file %1: %2</source>
        <translation>設定ファイル %1 に書き込めません: %2</translation>
    </message>
    <message>
        <source>cannot keep the file as it was in %1: %2</source>
        <translation>元のファイルを %1 に残せません: %2</translation>
    </message>
</context>
<context>
    <name>SmfFile</name>
    <message>
        <source>byte offset %1</source>
        <translation>バイト位置 %1</translation>
    </message>
    <message>
        <source>Truncated file: the MThd header is cut short</source>
        <translation>ファイルが途中で切れています: MThd ヘッダーが短すぎます</translation>
    </message>
    <message>
        <source>Not a Standard MIDI File: no MThd header</source>
        <translation>スタンダードMIDIファイルではありません: MThd ヘッダーがありません</translation>
    </message>
    <message>
        <source>Bad MThd header: length %1</source>
        <translation>MThd ヘッダーが正しくありません: 長さ %1</translation>
    </message>
    <message>
        <source>MIDI file format %1 is not read (only formats 0 and 1)</source>
        <translation>フォーマット %1 の MIDI ファイルは読めません（読めるのはフォーマット 0 と 1 です）</translation>
    </message>
    <message>
        <source>Truncated file: track %1 of %2 is missing</source>
        <translation>ファイルが途中で切れています: %2 トラックのうちトラック %1 がありません</translation>
    </message>
    <message>
        <source>Truncated track: its chunk claims %1 bytes, the file has %2 left</source>
        <translation>トラックが途中で切れています: チャンクは %1 バイトのはずですが、ファイルには残り %2 バイトしかありません</translation>
    </message>
    <message>
        <source>track %1, %2</source>
        <translation>トラック %1、%2</translation>
    </message>
    <message>
        <source>delta time</source>
        <translation>デルタタイム</translation>
    </message>
    <message>
        <source>The track is too long: its ticks pass 2^32</source>
        <translation>トラックが長すぎます: ティックが 2^32 を超えています</translation>
    </message>
    <message>
        <source>Truncated event: the track ends after its delta time</source>
        <translation>イベントが途中で切れています: デルタタイムの後でトラックが終わっています</translation>
    </message>
    <message>
        <source>Exclusive message not finished: the track ends before its F7</source>
        <translation>エクスクルーシブ・メッセージが終わっていません: F7 の前でトラックが終わっています</translation>
    </message>
    <message>
        <source>Exclusive message not finished: another event comes before its F7</source>
        <translation>エクスクルーシブ・メッセージが終わっていません: F7 の前に別のイベントがあります</translation>
    </message>
    <message>
        <source>Data byte %1 without a running status</source>
        <translation>ランニング・ステータスのないデータ・バイト %1 があります</translation>
    </message>
    <message>
        <source>Undefined event status %1</source>
        <translation>未定義のイベント・ステータス %1 です</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a channel message</source>
        <translation>イベントが途中で切れています: チャンネル・メッセージの途中でトラックが終わっています</translation>
    </message>
    <message>
        <source>Status byte %1 where a data byte belongs</source>
        <translation>データ・バイトの位置にステータス・バイト %1 があります</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a meta event</source>
        <translation>イベントが途中で切れています: メタ・イベントの途中でトラックが終わっています</translation>
    </message>
    <message>
        <source>meta event</source>
        <translation>メタ・イベント</translation>
    </message>
    <message>
        <source>exclusive event</source>
        <translation>エクスクルーシブ・イベント</translation>
    </message>
    <message>
        <source>Exclusive message not finished: a new F0 comes before its F7</source>
        <translation>エクスクルーシブ・メッセージが終わっていません: F7 の前に新しい F0 があります</translation>
    </message>
    <message>
        <source>Truncated event: the %1 claims %2 bytes, the track has %3 left</source>
        <translation>イベントが途中で切れています: %1は %2 バイトのはずですが、トラックには残り %3 バイトしかありません</translation>
    </message>
    <message>
        <source>Truncated event: the track ends inside a %1</source>
        <translation>イベントが途中で切れています: %1の途中でトラックが終わっています</translation>
    </message>
    <message>
        <source>Bad %1: a variable-length number longer than four bytes</source>
        <translation>%1が正しくありません: 可変長の数値が4バイトを超えています</translation>
    </message>
    <message>
        <source>track %1, event %2, %3</source>
        <translation>トラック %1、イベント %2、%3</translation>
    </message>
</context>
<context>
    <name>SmfReader</name>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>エクスクルーシブ・メッセージの中にステータス・バイト %1 があります</translation>
    </message>
    <message>
        <source>No effect data in the file</source>
        <translation>ファイルにエフェクトのデータがありません</translation>
    </message>
</context>
<context>
    <name>SongPoint</name>
    <message>
        <source>part %1</source>
        <translation>パート %1</translation>
    </message>
    <message>
        <source>parts %1 and %2</source>
        <translation>パート %1 と %2</translation>
    </message>
    <message>
        <source>GS reset</source>
        <translation>GSリセット</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 more settings</source>
        <translation>ほか %1 項目</translation>
    </message>
    <message>
        <source>%1 off</source>
        <translation>%1 オフ</translation>
    </message>
    <message>
        <source>nothing set here (holds %1)</source>
        <translation>ここでは設定なし（%1 のまま）</translation>
    </message>
</context>
<context>
    <name>SongReader</name>
    <message>
        <source>A RIFF file that is no RMID song</source>
        <translation>RMID ソングではない RIFF ファイルです</translation>
    </message>
    <message>
        <source>Truncated RMID chunk: it claims %1 bytes, the file has %2 left</source>
        <translation>RMID のチャンクが途中で切れています: %1 バイトのはずですが、ファイルには残り %2 バイトしかありません</translation>
    </message>
    <message>
        <source>An RMID file without a data chunk</source>
        <translation>data チャンクのない RMID ファイルです</translation>
    </message>
    <message>
        <source>Bad MThd header: division 0</source>
        <translation>MThd ヘッダーが正しくありません: 分解能 0</translation>
    </message>
    <message>
        <source>A song without any track</source>
        <translation>トラックが一つもないソングです</translation>
    </message>
</context>
<context>
    <name>SongSession</name>
    <message>
        <source>No song is open</source>
        <translation>ソングが開かれていません</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2</source>
        <translation>「%1」を保存できません: %2</translation>
    </message>
</context>
<context>
    <name>SongWriter</name>
    <message>
        <source>Track %1 would need a wait longer than a MIDI file can hold</source>
        <translation>トラック %1 に MIDI ファイルで表せないほど長い間隔が必要になります</translation>
    </message>
</context>
<context>
    <name>SoundLibrary</name>
    <message>
        <source>A sound needs a name.</source>
        <translation>名前を付けてください。</translation>
    </message>
    <message>
        <source>A name cannot hold any of / \ : * ? &quot; &lt; &gt; | nor a control character.</source>
        <translation>名前には / \ : * ? &quot; &lt; &gt; | と制御文字は使えません。</translation>
    </message>
    <message>
        <source>Cannot make the library folder %1: %2</source>
        <translation>ライブラリのフォルダ %1 を作れません: %2</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot; in the library: %2</source>
        <translation>「%1」をライブラリに保存できません: %2</translation>
    </message>
    <message>
        <source>The library has a sound named &quot;%1&quot; already.</source>
        <translation>ライブラリには「%1」という名前のエフェクト設定が既にあります。</translation>
    </message>
    <message>
        <source>Cannot rename &quot;%1&quot;: %2</source>
        <translation>「%1」の名前を変更できません: %2</translation>
    </message>
    <message>
        <source>Cannot delete &quot;%1&quot;: %2</source>
        <translation>「%1」を削除できません: %2</translation>
    </message>
</context>
<context>
    <name>SyxReader</name>
    <message>
        <source>byte offset %1</source>
        <translation>バイト位置 %1</translation>
    </message>
    <message>
        <source>Unexpected byte %1 where an exclusive message (F0) should start</source>
        <translation>エクスクルーシブ・メッセージ（F0）が始まるはずの位置に、予期しないバイト %1 があります</translation>
    </message>
    <message>
        <source>Truncated exclusive message: the file ends before its F7</source>
        <translation>エクスクルーシブ・メッセージが途中で切れています: F7 の前でファイルが終わっています</translation>
    </message>
    <message>
        <source>Status byte %1 inside an exclusive message</source>
        <translation>エクスクルーシブ・メッセージの中にステータス・バイト %1 があります</translation>
    </message>
    <message>
        <source>No effect data in the file</source>
        <translation>ファイルにエフェクトのデータがありません</translation>
    </message>
</context>
<context>
    <name>WireMonitor</name>
    <message>
        <source>error code %1</source>
        <translation>エラーコード %1</translation>
    </message>
    <message>
        <source>data bytes with no status</source>
        <translation>ステータスのないデータ・バイト</translation>
    </message>
    <message>
        <source>message cut short</source>
        <translation>途中で切れたメッセージ</translation>
    </message>
    <message>
        <source>exclusive message cut short</source>
        <translation>途中で切れたエクスクルーシブ・メッセージ</translation>
    </message>
    <message>
        <source>exclusive message over 4 KB</source>
        <translation>4 KBを超えるエクスクルーシブ・メッセージ</translation>
    </message>
    <message>
        <source>F7 with no exclusive message</source>
        <translation>エクスクルーシブ・メッセージのないF7</translation>
    </message>
    <message>
        <source>input too fast, bytes lost</source>
        <translation>入力が速すぎてバイトが失われました</translation>
    </message>
    <message>
        <source>thru behind the pacing, exclusive messages</source>
        <translation>送信間隔に追いつかないスルーのエクスクルーシブ・メッセージ</translation>
    </message>
    <message>
        <source>not a message</source>
        <translation>メッセージではありません</translation>
    </message>
    <message>
        <source>Dropped, %1: %2 bytes</source>
        <translation>破棄、%1: %2 バイト</translation>
    </message>
</context>
<context>
    <name>gsod::ConnectionRow</name>
    <message>
        <source>Pacing</source>
        <translation>送信間隔</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>デバイスID</translation>
    </message>
    <message>
        <source>MIDI monitor</source>
        <translation>MIDIモニタ</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>What the program does to the module on its own</source>
        <translation>このソフトが自分から音源に送るもの</translation>
    </message>
    <message>
        <source>Reset the module and send the sound at start</source>
        <translation>起動時に音源をリセットしてエフェクト設定を送る</translation>
    </message>
    <message>
        <source>Switch the effect off when quitting</source>
        <translation>終了時にエフェクトをオフにする</translation>
    </message>
    <message>
        <source>Reopen a port that comes back</source>
        <translation>戻ってきたポートを開き直す</translation>
    </message>
    <message>
        <source>The original waits: 300 ms before each parameter, 100 ms after the type, an assign or the reset. Safe with any module and any interface; send-all takes about 5 s.</source>
        <translation>従来の待ち時間: パラメータの前に300ms、タイプ・アサイン・リセットの後に100ms。どの音源・インターフェースでも安全ですが、全送信に約5秒かかります。</translation>
    </message>
    <message>
        <source>The module&apos;s own limit: 40 ms between exclusive messages, 50 ms after a reset. Fast and smooth for a module connected directly.</source>
        <translation>音源自身の限界: エクスクルーシブの間に40ms、リセットの後に50ms。直接つないだ音源で速く滑らかです。</translation>
    </message>
    <message>
        <source>Your own waits: choosing this, again too, opens them for editing; the settings file keeps them. For a slow MIDI interface or a chain of devices.</source>
        <translation>独自の待ち時間: これを選ぶと(選び直しても)編集画面が開き、設定ファイルに保存されます。遅いMIDIインターフェースや機器をつないだ場合に。</translation>
    </message>
    <message>
        <source>%1...</source>
        <comment>a list item that opens a dialog</comment>
        <translation>%1…</translation>
    </message>
</context>
<context>
    <name>gsod::ControllerMenu</name>
    <message>
        <source>Learn controller</source>
        <translation>コントローラーを学習</translation>
    </message>
    <message>
        <source>Forget controller</source>
        <translation>コントローラーを解除</translation>
    </message>
    <message>
        <source>Controlled by CC %1 on channel %2</source>
        <translation>チャンネル %2 の CC %1 で操作</translation>
    </message>
    <message>
        <source>Cancel learning</source>
        <translation>学習をやめる</translation>
    </message>
</context>
<context>
    <name>gsod::EffectPage</name>
    <message>
        <source>Moved by control source %1 as well</source>
        <translation>コントロール・ソース %1 でも動きます</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>周波数特性</translation>
    </message>
</context>
<context>
    <name>gsod::EffectTypeList</name>
    <message>
        <source>Effect type: choosing one loads its defaults on the module</source>
        <translation>エフェクト・タイプ: 選ぶと音源にそのタイプの初期値が読み込まれます</translation>
    </message>
</context>
<context>
    <name>gsod::InputRow</name>
    <message>
        <source>Thru to the part</source>
        <translation>パートへスルー</translation>
    </message>
    <message>
        <source>Thru as it is</source>
        <translation>そのままスルー</translation>
    </message>
    <message>
        <source>No thru</source>
        <translation>スルーなし</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>The MIDI port the program listens to: the module&apos;s MIDI OUT to read it back, or a keyboard to play through</source>
        <translation>このソフトが受け取るMIDIポート: 読み込み用に音源のMIDI OUT、またはスルーで弾く鍵盤</translation>
    </message>
    <message>
        <source>Read the effect the module holds into the window (Ctrl+Shift+R)</source>
        <translation>音源のエフェクト設定を画面に読み込みます (Ctrl+Shift+R)</translation>
    </message>
    <message>
        <source>Follow effect messages</source>
        <translation>受信に追従</translation>
    </message>
    <message>
        <source>Effect messages arriving at the input (a sequencer, the module&apos;s panel) change the window, without being sent back</source>
        <translation>入力に届いたエフェクトのメッセージ(シーケンサーや音源のパネル)で画面を変えます。送り返しはしません</translation>
    </message>
    <message>
        <source>Where notes, controllers and exclusive messages arriving at the input go: to the selected part&apos;s channel, on their own channel, or nowhere</source>
        <translation>入力に届いたノート・コントローラー・エクスクルーシブの送り先: 選んだパートのチャンネル、元のチャンネルのまま、または送らない</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Cancel reading</source>
        <translation>読み込み中止</translation>
    </message>
    <message>
        <source>Read from module</source>
        <translation>音源から読込</translation>
    </message>
</context>
<context>
    <name>gsod::LanguageMenu</name>
    <message>
        <source>Language (from the next start)</source>
        <translation>言語 (次の起動から)</translation>
    </message>
    <message>
        <source>As the system</source>
        <translation>システムに合わせる</translation>
    </message>
    <message>
        <source>The language changes at the next start</source>
        <translation>言語は次の起動から変わります</translation>
    </message>
</context>
<context>
    <name>gsod::LearnIndicator</name>
    <message>
        <source>Move a knob for %1… (Escape cancels)</source>
        <translation>%1 に割り当てるつまみを動かしてください… (Escape でやめます)</translation>
    </message>
</context>
<context>
    <name>gsod::LibraryPanel</name>
    <message>
        <source>Library</source>
        <translation>ライブラリ</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>絞り込み</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>追加…</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>名前変更…</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Library (%1)</source>
        <translation>ライブラリ (%1)</translation>
    </message>
    <message>
        <source>Add to library</source>
        <translation>ライブラリに追加</translation>
    </message>
    <message>
        <source>The library has a sound named &quot;%1&quot; already. Replace it?</source>
        <translation>ライブラリには「%1」が既にあります。置き換えますか?</translation>
    </message>
    <message>
        <source>Rename sound</source>
        <translation>エフェクト設定の名前の変更</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; from the library?</source>
        <translation>「%1」をライブラリから削除しますか?</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名前:</translation>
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
        <translation>音色を名前で選ぶ (Ctrl+T)</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>(no MIDI output port)</source>
        <translation>（ＭＩＤＩ出力ポートなし）</translation>
    </message>
</context>
<context>
    <name>gsod::MonitorPanel</name>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Save as text...</source>
        <translation>テキストで保存…</translation>
    </message>
    <message>
        <source>Save MIDI monitor</source>
        <translation>MIDIモニタの保存</translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation>テキストファイル (*.txt)</translation>
    </message>
    <message>
        <source>Could not save %1</source>
        <translation>%1 を保存できませんでした</translation>
    </message>
</context>
<context>
    <name>gsod::PacingDialog</name>
    <message>
        <source>After type or assign</source>
        <translation>タイプ・アサインの後</translation>
    </message>
    <message>
        <source>After the effect type or an effect assign, before the next message; the module loads the type&apos;s defaults meanwhile</source>
        <translation>エフェクト・タイプかエフェクト・アサインの後、次のメッセージまでの待ち時間。その間に音源がタイプの初期値を読み込みます</translation>
    </message>
    <message>
        <source>After reset</source>
        <translation>リセットの後</translation>
    </message>
    <message>
        <source>After the GS reset sent at start, while the module resets</source>
        <translation>起動時に送るGSリセットの後、音源がリセットを終えるまでの待ち時間</translation>
    </message>
    <message>
        <source>Before a parameter</source>
        <translation>パラメータの前</translation>
    </message>
    <message>
        <source>Before each parameter message; a value moved meanwhile goes out in its place</source>
        <translation>各パラメータ・メッセージの前の待ち時間。その間に動かした値が代わりに送られます</translation>
    </message>
    <message>
        <source>After a parameter</source>
        <translation>パラメータの後</translation>
    </message>
    <message>
        <source>After each parameter message, before the next message</source>
        <translation>各パラメータ・メッセージの後、次のメッセージまでの待ち時間</translation>
    </message>
    <message>
        <source>Between open attempts</source>
        <translation>ポートを開く再試行の間隔</translation>
    </message>
    <message>
        <source>Between two attempts to open the MIDI port, before a failure is shown</source>
        <translation>MIDIポートを開く試行と次の試行の間の待ち時間(失敗を表示するまで繰り返します)</translation>
    </message>
    <message>
        <source>After the GS reset sent to the newly chosen device</source>
        <translation>新しく選んだ音源に送るGSリセットの後の待ち時間</translation>
    </message>
    <message>
        <source>First pause</source>
        <translation>1回目の待機</translation>
    </message>
    <message>
        <source>A pause after that reset, before the sound goes out to the new device</source>
        <translation>そのリセットの後、新しい音源にエフェクト設定を送る前の待ち時間</translation>
    </message>
    <message>
        <source>Second pause</source>
        <translation>2回目の待機</translation>
    </message>
    <message>
        <source>A further pause after the first, before the sound goes out to the new device</source>
        <translation>1回目に続く、新しい音源にエフェクト設定を送る前の待ち時間</translation>
    </message>
    <message>
        <source>Custom waits</source>
        <translation>カスタムの待ち時間</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>送信</translation>
    </message>
    <message>
        <source>Device switch</source>
        <translation>音源の切り替え</translation>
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
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>gsod::PartRow</name>
    <message>
        <source>Part</source>
        <translation>パート</translation>
    </message>
    <message>
        <source>The part the effect switch, the tone and the play keys address (part n plays on channel n)</source>
        <translation>エフェクトのスイッチ、音色、演奏キーが対象とするパート（パート n はチャンネル n で鳴ります）</translation>
    </message>
    <message>
        <source>Effect on parts</source>
        <translation>エフェクトをかけるパート</translation>
    </message>
    <message>
        <source>Part %1 through the effect</source>
        <translation>パート%1 にエフェクトをかける</translation>
    </message>
</context>
<context>
    <name>gsod::ResponsePlot</name>
    <message>
        <source>The textbook response of these settings, not a measurement of the module</source>
        <translation>この設定の教科書どおりの周波数特性です（音源の実測ではありません）</translation>
    </message>
</context>
<context>
    <name>gsod::SignalFlowStrip</name>
    <message>
        <source>Moved by control source %1</source>
        <translation>コントロール・ソース%1で動く</translation>
    </message>
    <message>
        <source>In</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>出力</translation>
    </message>
</context>
<context>
    <name>gsod::SongActions</name>
    <message>
        <source>Open song...</source>
        <translation>曲を開く…</translation>
    </message>
    <message>
        <source>Save song</source>
        <translation>曲を保存</translation>
    </message>
    <message>
        <source>Save song as...</source>
        <translation>曲に名前を付けて保存…</translation>
    </message>
    <message>
        <source>Close song</source>
        <translation>曲を閉じる</translation>
    </message>
    <message>
        <source>Song</source>
        <translation>曲</translation>
    </message>
    <message>
        <source>Song: the effect points of a MIDI file (%1); Ctrl+S saves an open song</source>
        <translation>曲: MIDIファイルのエフェクト・ポイント (%1)。曲を開いている間は Ctrl+S で曲を保存</translation>
    </message>
    <message>
        <source>Open song</source>
        <translation>曲を開く</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi *.rmi);;All files (*)</source>
        <translation>スタンダードMIDIファイル (*.mid *.midi *.rmi);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>%1 を開いています…</translation>
    </message>
    <message>
        <source>Save song as</source>
        <translation>曲に名前を付けて保存</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid *.midi)</source>
        <translation>スタンダードMIDIファイル (*.mid *.midi)</translation>
    </message>
    <message>
        <source>The song &quot;%1&quot; has unsaved changes. Save them first?</source>
        <translation>曲「%1」には保存していない変更があります。先に保存しますか?</translation>
    </message>
</context>
<context>
    <name>gsod::SongPanel</name>
    <message>
        <source>New point at bar</source>
        <translation>新しいポイントの小節</translation>
    </message>
    <message>
        <source>New effect point here</source>
        <translation>ここに新しいエフェクト・ポイント</translation>
    </message>
    <message>
        <source>Delete effect point</source>
        <translation>エフェクト・ポイントを削除</translation>
    </message>
    <message>
        <source>New point</source>
        <translation>新ポイント</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Save song</source>
        <translation>曲を保存</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>設定内容</translation>
    </message>
    <message>
        <source>%1 (changed)</source>
        <translation>%1 (変更あり)</translation>
    </message>
    <message>
        <source>Track %1, tick %2</source>
        <translation>トラック %1、ティック %2</translation>
    </message>
    <message>
        <source>%1; changed, written when the song is saved</source>
        <translation>%1。変更あり、曲の保存で書き込まれます</translation>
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
        <translation>開く…</translation>
    </message>
    <message>
        <source>Save...</source>
        <translation>保存…</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>書き出し…</translation>
    </message>
    <message>
        <source>Send All</source>
        <translation>全送信</translation>
    </message>
    <message>
        <source>A/B: B</source>
        <translation>A/B切替: B</translation>
    </message>
    <message>
        <source>A/B: A</source>
        <translation>A/B切替: A</translation>
    </message>
    <message>
        <source>Open sound</source>
        <translation>エフェクト設定を開く</translation>
    </message>
    <message>
        <source>Patch files (*.syx *.mid *.midi *.txt);;All files (*)</source>
        <translation>パッチファイル (*.syx *.mid *.midi *.txt);;すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Pasted text: %1</source>
        <translation>貼り付けたテキスト: %1</translation>
    </message>
    <message>
        <source>Save sound</source>
        <translation>エフェクト設定を保存</translation>
    </message>
    <message>
        <source>SysEx files (*.syx)</source>
        <translation>SysEx ファイル (*.syx)</translation>
    </message>
    <message>
        <source>Export MIDI file</source>
        <translation>MIDIファイルに書き出し</translation>
    </message>
    <message>
        <source>Standard MIDI files (*.mid)</source>
        <translation>スタンダードMIDIファイル (*.mid)</translation>
    </message>
    <message>
        <source>Cannot save &quot;%1&quot;: %2. A file already there is unchanged.</source>
        <translation>「%1」を保存できません: %2。既にあるファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Copy B to A</source>
        <translation>BをAにコピー</translation>
    </message>
    <message>
        <source>Copy A to B</source>
        <translation>AをBにコピー</translation>
    </message>
    <message>
        <source>Right-click: %1 (%2)</source>
        <translation>右クリック: %1 (%2)</translation>
    </message>
    <message>
        <source>Switch between the sounds A and B (%1)</source>
        <translation>音 A と B を切り替えます (%1)</translation>
    </message>
    <message>
        <source>B was never used: the first switch copies A into B</source>
        <translation>B はまだ使われていません: 最初の切り替えで A を B にコピーします</translation>
    </message>
</context>
<context>
    <name>gsod::ToneBrowser</name>
    <message>
        <source>Tones</source>
        <translation>音色</translation>
    </message>
    <message>
        <source>Filter by name or program number</source>
        <translation>名前かプログラム番号で絞り込み</translation>
    </message>
</context>
<context>
    <name>gsod::ValueEntry</name>
    <message>
        <source>Double-click to type a value</source>
        <translation>ダブルクリックで値を入力</translation>
    </message>
</context>
</TS>
