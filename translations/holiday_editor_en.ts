<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>TCalendarTitles</name>
    <message>
        <source>1月</source>
        <translation>January</translation>
    </message>
    <message>
        <source>2月</source>
        <translation>February</translation>
    </message>
    <message>
        <source>3月</source>
        <translation>March</translation>
    </message>
    <message>
        <source>4月</source>
        <translation>April</translation>
    </message>
    <message>
        <source>5月</source>
        <translation>May</translation>
    </message>
    <message>
        <source>6月</source>
        <translation>June</translation>
    </message>
    <message>
        <source>7月</source>
        <translation>July</translation>
    </message>
    <message>
        <source>8月</source>
        <translation>August</translation>
    </message>
    <message>
        <source>9月</source>
        <translation>September</translation>
    </message>
    <message>
        <source>10月</source>
        <translation>October</translation>
    </message>
    <message>
        <source>11月</source>
        <translation>November</translation>
    </message>
    <message>
        <source>12月</source>
        <translation>December</translation>
    </message>
    <message>
        <source>ja</source>
        <comment>the language of the era names</comment>
        <translation>en</translation>
    </message>
    <message>
        <source>%1年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1年 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1年 %2月</source>
        <translation>%2/%1</translation>
    </message>
    <message>
        <source>%1年 (%3) %2月</source>
        <translation>%2/%1 (%3)</translation>
    </message>
</context>
<context>
    <name>TDayCellPainter</name>
    <message>
        <source>他 %1 件</source>
        <translation>%1 more</translation>
    </message>
</context>
<context>
    <name>TMainActions</name>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>結合</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>■マーク</source>
        <translation>■ Mark</translation>
    </message>
    <message>
        <source>開始日の表示</source>
        <translation>Show Start Date</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>年月日,件名,コメントDB</source>
        <translation>Date, Subject, Comment List</translation>
    </message>
    <message>
        <source>誕生日DB...</source>
        <translation>Birthday List...</translation>
    </message>
    <message>
        <source>公式祝日一覧と照合...</source>
        <translation>Check Against Official List...</translation>
    </message>
    <message>
        <source>政府の公表する祝日一覧 (CSV) と休日を照合します</source>
        <translation>Compares the days off with the government&apos;s published list of national holidays (CSV)</translation>
    </message>
    <message>
        <source>エクスポート...</source>
        <translation>Export...</translation>
    </message>
    <message>
        <source>カレンダーをiCalendarファイルに書き出す</source>
        <translation>Write the calendar to an iCalendar file</translation>
    </message>
    <message>
        <source>ツールバー</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>インポート...</source>
        <translation>Import...</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>名前を付けて保存...</source>
        <translation>Save As...</translation>
    </message>
</context>
<context>
    <name>TMonthSheet</name>
    <message>
        <source>%1年 %2月</source>
        <translation>%2/%1</translation>
    </message>
</context>
<context>
    <name>TRuleCommands</name>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>■マーク</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TWidgetPrompts</name>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>破棄</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>後で</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>色の設定</source>
        <translation>Select Colour</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>色:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>色の設定...</source>
        <translation>Colour...</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>名前を付けて保存...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
</context>
<context>
    <name>TYearView</name>
    <message>
        <source>%1年%2月%3日 (%4)</source>
        <translation>%4 %2/%3/%1</translation>
    </message>
    <message>
        <source>六曜: %1</source>
        <translation>Rokuyo: %1</translation>
    </message>
    <message>
        <source>24節気: %1</source>
        <translation>Solar term: %1</translation>
    </message>
    <message>
        <source>雑節: %1</source>
        <translation>Seasonal day: %1</translation>
    </message>
</context>
<context>
    <name>errors</name>
    <message>
        <source>ファイル: %1
理由: %2</source>
        <translation>File: %1
Reason: %2</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>予期しないエラーが発生しました。</source>
        <translation>An unexpected error occurred.</translation>
    </message>
</context>
<context>
    <name>hol::TCalendarPage</name>
    <message>
        <source>色とフォントの設定</source>
        <translation>Colours and Fonts</translation>
    </message>
    <message>
        <source>週の始まり</source>
        <translation>First Day of Week</translation>
    </message>
    <message>
        <source>六曜</source>
        <translation>Rokuyo</translation>
    </message>
    <message>
        <source>24節気</source>
        <translation>Solar terms</translation>
    </message>
    <message>
        <source>印刷...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>表示中の月を印刷 (Ctrl+P)</source>
        <translation>Print the month shown (Ctrl+P)</translation>
    </message>
    <message>
        <source>PDFに保存...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>表示中の月をPDFに保存</source>
        <translation>Save the month shown as a PDF file</translation>
    </message>
    <message>
        <source>前年</source>
        <translation>Previous Year</translation>
    </message>
    <message>
        <source>前月</source>
        <translation>Previous Month</translation>
    </message>
    <message>
        <source>次月</source>
        <translation>Next Month</translation>
    </message>
    <message>
        <source>次年</source>
        <translation>Next Year</translation>
    </message>
    <message>
        <source>今日の日付</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>今日の日付に移動</source>
        <translation>Go to today&apos;s date</translation>
    </message>
    <message>
        <source>指定する</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>平日</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>今日</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>休日</source>
        <translation>Day off</translation>
    </message>
    <message>
        <source>祝日</source>
        <translation>Nat. holiday</translation>
    </message>
    <message>
        <source>ﾏｰｸ</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>【六曜】</source>
        <translation>[Rokuyo]</translation>
    </message>
    <message>
        <source>先勝</source>
        <translation>Senshō</translation>
    </message>
    <message>
        <source>友引</source>
        <translation>Tomobiki</translation>
    </message>
    <message>
        <source>先負</source>
        <translation>Senbu</translation>
    </message>
    <message>
        <source>仏滅</source>
        <translation>Butsumetsu</translation>
    </message>
    <message>
        <source>大安</source>
        <translation>Taian</translation>
    </message>
    <message>
        <source>赤口</source>
        <translation>Shakkō</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>イベント</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>%1年 %2月</source>
        <translation>%2/%1</translation>
    </message>
    <message>
        <source>%1年</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>Month %1</translation>
    </message>
    <message>
        <source>直接入力...</source>
        <translation>Enter Date...</translation>
    </message>
    <message>
        <source>直接入力</source>
        <translation>Enter Date</translation>
    </message>
    <message>
        <source>表示する日付(1900以降)を入力してください:</source>
        <translation>Enter the date to show (1900 or later):</translation>
    </message>
    <message>
        <source>印刷できませんでした。</source>
        <translation>The month could not be printed.</translation>
    </message>
    <message>
        <source>PDFに保存</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDFファイル(*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>PDFを書き込めません。</source>
        <translation>The PDF file cannot be written.</translation>
    </message>
    <message>
        <source>雑節</source>
        <translation>Seasonal days</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>年表示と月表示の切り替え (Y)</source>
        <translation>Switch between the year and the month (Y)</translation>
    </message>
    <message>
        <source>表示中の年を印刷 (Ctrl+P)</source>
        <translation>Print the year shown (Ctrl+P)</translation>
    </message>
    <message>
        <source>表示中の年をPDFに保存</source>
        <translation>Save the year shown as a PDF file</translation>
    </message>
</context>
<context>
    <name>hol::TCsvImportDialog</name>
    <message>
        <source>UTF-8 として読めないバイトがあります</source>
        <translation>Contains bytes that are not valid UTF-8</translation>
    </message>
    <message>
        <source>項目が足りません</source>
        <translation>Too few fields</translation>
    </message>
    <message>
        <source>実在する日付がありません</source>
        <translation>No valid date</translation>
    </message>
    <message>
        <source>名前がありません</source>
        <translation>No name</translation>
    </message>
    <message>
        <source>ルールにできません</source>
        <translation>Cannot be made into a rule</translation>
    </message>
    <message>
        <source>CSV ファイルのインポート</source>
        <translation>Import CSV File</translation>
    </message>
    <message>
        <source>列を指定する</source>
        <translation>Choose columns</translation>
    </message>
    <message>
        <source>年月日,件名,コメントDB</source>
        <translation>Date, Subject, Comment List</translation>
    </message>
    <message>
        <source>誕生日DB</source>
        <translation>Birthday list</translation>
    </message>
    <message>
        <source>1 行目は見出し(&amp;H)</source>
        <translation>First line is a &amp;header</translation>
    </message>
    <message>
        <source>シフトJIS (CP932)</source>
        <translation>Shift-JIS (CP932)</translation>
    </message>
    <message>
        <source>自動判定(&amp;A)</source>
        <translation>&amp;Detect automatically</translation>
    </message>
    <message>
        <source>形式(&amp;F):</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>日付の列(&amp;D):</source>
        <translation>&amp;Date column:</translation>
    </message>
    <message>
        <source>名前の列(&amp;N):</source>
        <translation>&amp;Name column:</translation>
    </message>
    <message>
        <source>コメントの列(&amp;C):</source>
        <translation>&amp;Comment column:</translation>
    </message>
    <message>
        <source>種別(&amp;K):</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>月日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>理由</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>インポート</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファイルの先頭:</source>
        <translation>Start of the file:</translation>
    </message>
    <message>
        <source>作られるルール:</source>
        <translation>Rules to be made:</translation>
    </message>
    <message>
        <source>%1 列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1 列 (%2)</source>
        <translation>Column %1 (%2)</translation>
    </message>
    <message>
        <source>日付の年</source>
        <translation>Year of the date</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>None</translation>
    </message>
    <message>
        <source> (先頭 %1 行まで)</source>
        <translation> (first %1 lines)</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>date</translation>
    </message>
    <message>
        <source>月</source>
        <translation>month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>day</translation>
    </message>
    <message>
        <source>年</source>
        <translation>year</translation>
    </message>
    <message>
        <source>名前 2</source>
        <translation>second name</translation>
    </message>
    <message>
        <source>月と日を逆に読んだときだけ日付になります (日付の順を選び直してください)</source>
        <translation>A date only with month and day the other way round (choose the other date order)</translation>
    </message>
    <message>
        <source>名前を「%1」にしました (種別・開始・名前が同じで、日付のほかにも違いのあるルールが前の行にあるため)</source>
        <translation>Named &quot;%1&quot; (an earlier line made a rule of the same kind, start and name that differs in more than its days)</translation>
    </message>
    <message>
        <source>コメント「%1」を「%2」にしました (シフトJISにない文字)</source>
        <translation>Comment &quot;%1&quot; written &quot;%2&quot; (characters Shift-JIS lacks)</translation>
    </message>
    <message>
        <source>名前「%1」を「%2」にしました (シフトJISにない文字)</source>
        <translation>Name &quot;%1&quot; written &quot;%2&quot; (characters Shift-JIS lacks)</translation>
    </message>
    <message>
        <source>シフトJIS</source>
        <translation>Shift-JIS</translation>
    </message>
    <message>
        <source>月と日が別の列(&amp;S)</source>
        <translation>Month and day in &amp;separate columns</translation>
    </message>
    <message>
        <source>月/日 (3/7 は 3月7日)</source>
        <translation>Month/day (3/7 is March 7)</translation>
    </message>
    <message>
        <source>日/月 (3/7 は 7月3日)</source>
        <translation>Day/month (3/7 is July 3)</translation>
    </message>
    <message>
        <source>毎年(&amp;R)</source>
        <translation>Eve&amp;ry year</translation>
    </message>
    <message>
        <source>その日だけ(&amp;T)</source>
        <translation>On &amp;that day only</translation>
    </message>
    <message>
        <source>カンマ</source>
        <translation>Commas</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>月の列(&amp;M):</source>
        <translation>&amp;Month column:</translation>
    </message>
    <message>
        <source>日の列(&amp;Y):</source>
        <translation>Da&amp;y column:</translation>
    </message>
    <message>
        <source>年の列(&amp;E):</source>
        <translation>Y&amp;ear column:</translation>
    </message>
    <message>
        <source>日付の順(&amp;O):</source>
        <translation>Date &amp;order:</translation>
    </message>
    <message>
        <source>繰り返し:</source>
        <translation>Repeat:</translation>
    </message>
    <message>
        <source>名前の列 2(&amp;2):</source>
        <translation>Name column &amp;2:</translation>
    </message>
    <message>
        <source>区切り(&amp;P):</source>
        <translation>Se&amp;parator:</translation>
    </message>
    <message>
        <source>文字コード(&amp;I):</source>
        <translation>Encod&amp;ing:</translation>
    </message>
    <message>
        <source>繰り返し</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>読み飛ばす行・変える名前:</source>
        <translation>Lines to be skipped, names to be changed:</translation>
    </message>
    <message>
        <source>その日だけ</source>
        <translation>That day only</translation>
    </message>
    <message>
        <source>毎年</source>
        <translation>Every year</translation>
    </message>
    <message>
        <source>ルール: %1 件</source>
        <translation>Rules: %1</translation>
    </message>
    <message>
        <source>ルール: %1 件 (%2 行から。%3 行は前の行のルールに日付を加えます)</source>
        <translation>Rules: %1 (from %2 lines; %3 lines add their days to the rule of an earlier line)</translation>
    </message>
    <message>
        <source>、名前の変更: %1 件</source>
        <translation>, names changed: %1</translation>
    </message>
    <message>
        <source>、読み飛ばす行: %1 件</source>
        <translation>, lines skipped: %1</translation>
    </message>
    <message>
        <source>。日付は日/月の順に読みます</source>
        <translation>. Dates are read day first</translation>
    </message>
    <message>
        <source>。日付は月/日の順に読みます</source>
        <translation>. Dates are read month first</translation>
    </message>
    <message>
        <source> (どの日付もどちらの順にも読めます)</source>
        <translation> (every date reads either way)</translation>
    </message>
    <message>
        <source>%1 行目に%2として読めないバイトがあります (全 %3 行)。文字コードを選び直してください。</source>
        <translation>Line %1 holds bytes that are not valid %2 (%3 lines in all). Choose another encoding.</translation>
    </message>
    <message>
        <source>%1 列目が%2と%3の両方に選ばれています。</source>
        <translation>Column %1 is chosen as both the %2 and the %3.</translation>
    </message>
    <message>
        <source>Windows-1252 (西欧)</source>
        <translation>Windows-1252 (Western European)</translation>
    </message>
    <message>
        <source>、コメントの変更: %1 件</source>
        <translation>, comments changed: %1</translation>
    </message>
    <message>
        <source>%1 行目の終了記号 (0x1A) より後の %2 行は読み込みません。</source>
        <translation>The %2 line(s) after the end mark (0x1A) on line %1 are not read.</translation>
    </message>
</context>
<context>
    <name>hol::TEventListFilterBar</name>
    <message>
        <source>絞り込み</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>名称か備考にこの語を含むイベントだけを表示します (かな・全角半角・大文字小文字を区別しません)</source>
        <translation>Shows only the events whose name or comment holds these words (kana, width and case do not matter)</translation>
    </message>
    <message>
        <source>種別</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>すべて</source>
        <translation>All</translation>
    </message>
    <message>
        <source>カレンダーに表示中の年のこの月に日があるイベント</source>
        <translation>Events with a day in this month of the year the calendar shows</translation>
    </message>
    <message>
        <source>%1月</source>
        <translation>Month %1</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
</context>
<context>
    <name>hol::TEventListModel</name>
    <message>
        <source>種別</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>月日</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>文</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>振</source>
        <translation>Subst.</translation>
    </message>
    <message>
        <source>開始年月</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了年月</source>
        <translation>End</translation>
    </message>
    <message>
        <source>適用年</source>
        <translation>Years</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Comment</translation>
    </message>
</context>
<context>
    <name>hol::TExportDialog</name>
    <message>
        <source>エクスポート</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>～</source>
        <translation>to</translation>
    </message>
    <message>
        <source>種別</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>終了日が開始日より前です。</source>
        <translation>The end date is before the start date.</translation>
    </message>
    <message>
        <source>種別を一つ以上選んでください。</source>
        <translation>Choose at least one kind.</translation>
    </message>
    <message>
        <source>ファイル名を入力してください。</source>
        <translation>Enter a file name.</translation>
    </message>
    <message>
        <source>フォルダではなくファイル名を入力してください。</source>
        <translation>Enter a file name, not a folder.</translation>
    </message>
</context>
<context>
    <name>hol::TMainWindow</name>
    <message>
        <source>イベントリスト</source>
        <translation>Event List</translation>
    </message>
    <message>
        <source>カレンダー</source>
        <translation>Calendar</translation>
    </message>
    <message>
        <source>休日定義</source>
        <translation>Holiday definitions</translation>
    </message>
    <message>
        <source>すべてのファイル(*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>CSVファイル(*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>hol::TOfficialCheckDialog</name>
    <message>
        <source>日付と名称の行ではありません</source>
        <translation>Not a line with a date and a name</translation>
    </message>
    <message>
        <source>存在しない日付です</source>
        <translation>No such date</translation>
    </message>
    <message>
        <source>名称がありません</source>
        <translation>No name</translation>
    </message>
    <message>
        <source>シフトJIS (コードページ932) にない文字があります</source>
        <translation>Contains characters not in Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>日付の行がひとつもありません</source>
        <translation>No line with a date</translation>
    </message>
    <message>
        <source>読めません</source>
        <translation>Unreadable</translation>
    </message>
    <message>
        <source>行 %1: </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>ほかに %1 行</source>
        <translation>%1 more lines</translation>
    </message>
    <message>
        <source>公式祝日一覧と照合</source>
        <translation>Check Against Official List</translation>
    </message>
    <message>
        <source>%1
%2年～%3年: 一覧 %4日、こちら %5日の休日
</source>
        <translation>%1
%2–%3: %4 days in the list, %5 days off here
</translation>
    </message>
    <message>
        <source>日付はすべて一致しています。</source>
        <translation>All dates agree.</translation>
    </message>
    <message>
        <source>不足 %1日、余分 %2日。</source>
        <translation>Missing days: %1, extra days: %2.</translation>
    </message>
    <message>
        <source>名称違い %1日 (日付は一致)。</source>
        <translation> Days named differently: %1 (on the same dates).</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>区分</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>一覧の名称</source>
        <translation>Name in the list</translation>
    </message>
    <message>
        <source>こちらの名称</source>
        <translation>Name here</translation>
    </message>
    <message>
        <source>不足</source>
        <translation>Missing</translation>
    </message>
    <message>
        <source>余分</source>
        <translation>Extra</translation>
    </message>
    <message>
        <source>名称違い</source>
        <translation>Named differently</translation>
    </message>
    <message>
        <source>不足分を追加</source>
        <translation>Add Missing Days</translation>
    </message>
    <message>
        <source>不足の日を、その月だけの祝日の規則として追加します</source>
        <translation>Adds each missing day as a national holiday rule for that month only</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>前の行と同じ日付です</source>
        <translation>The date of an earlier line again</translation>
    </message>
    <message>
        <source> (行 %1)</source>
        <translation> (line %1)</translation>
    </message>
</context>
<context>
    <name>hol::TReminderDaysDialog</name>
    <message>
        <source>お知らせの日数</source>
        <translation>Reminder Days</translation>
    </message>
    <message>
        <source>種類ごとに、何日前からお知らせするかを指定します。
0 は当日だけ、「しない」はお知らせしません。</source>
        <translation>For each kind, how many days ahead to remind of its events.
0 reminds on the day only, “Never” not at all.</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>Never</translation>
    </message>
    <message>
        <source> 日前から</source>
        <translation> days ahead</translation>
    </message>
    <message>
        <source>既定に戻す</source>
        <translation>Restore Defaults</translation>
    </message>
</context>
<context>
    <name>hol::TReminderMenu</name>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ログイン時にお知らせを表示</source>
        <translation>Show Reminders at Login</translation>
    </message>
    <message>
        <source>ログインしたとき、今日と近日の予定をデスクトップの通知で知らせます</source>
        <translation>At login, a desktop notification names today&apos;s and the coming days&apos; events</translation>
    </message>
    <message>
        <source>お知らせの日数...</source>
        <translation>Reminder Days...</translation>
    </message>
    <message>
        <source>ログイン時のお知らせには holidef が要りますが、見つかりません。
%1</source>
        <translation>Reminders at login need holidef, which cannot be found.
%1</translation>
    </message>
    <message>
        <source>ログイン時のお知らせを設定できません。</source>
        <translation>The reminders at login cannot be set.</translation>
    </message>
    <message>
        <source>設定ファイルのお知らせの日数を読み込めません。既定の日数を表示します。</source>
        <translation>The reminder days of the settings file cannot be read. The default days are shown.</translation>
    </message>
    <message>
        <source>お知らせの日数を保存できません。</source>
        <translation>The reminder days cannot be saved.</translation>
    </message>
</context>
<context>
    <name>hol::TRuleDialog</name>
    <message>
        <source>「%1」の月は小数点以下 2 桁 (00～12) で入力してください</source>
        <translation>Enter the month of &quot;%1&quot; as two digits after the point (00–12)</translation>
    </message>
    <message>
        <source>「%1」の値が大きすぎます</source>
        <translation>The value of &quot;%1&quot; is too large</translation>
    </message>
    <message>
        <source>「%1」の月は 00 から 12 で入力してください (例: 2000.04)</source>
        <translation>Enter the month of &quot;%1&quot; as 00 to 12 (for example 2000.04)</translation>
    </message>
    <message>
        <source>「%1」には 0 から %2 までの整数を入力してください</source>
        <translation>Enter a whole number from 0 to %2 for &quot;%1&quot;</translation>
    </message>
    <message>
        <source>名称を入力してください</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>タイプを選択してください</source>
        <translation>Choose a type</translation>
    </message>
    <message>
        <source>%1 年以内にありません</source>
        <translation>Not within %1 years</translation>
    </message>
    <message>
        <source>
次回: </source>
        <translation>
Next: </translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>備考</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>取消し</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>属性の指定</source>
        <translation>Attributes</translation>
    </message>
    <message>
        <source>タイプ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>振替タイプ</source>
        <translation>Substitution</translation>
    </message>
    <message>
        <source>無</source>
        <translation>None</translation>
    </message>
    <message>
        <source>後へ</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>前へ</source>
        <translation>Earlier</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Drop</translation>
    </message>
    <message>
        <source>イベント背景色</source>
        <translation>Event background</translation>
    </message>
    <message>
        <source>指定無し</source>
        <translation>None</translation>
    </message>
    <message>
        <source>イベント色</source>
        <translation>Event colour</translation>
    </message>
    <message>
        <source>日曜除外</source>
        <translation>Not Sundays</translation>
    </message>
    <message>
        <source>土日除外</source>
        <translation>Not weekends</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Smallest</translation>
    </message>
    <message>
        <source>曜日振替</source>
        <translation>Substitute for</translation>
    </message>
    <message>
        <source>祝</source>
        <translation>Hol</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>水</source>
        <translation>We</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>適用年月</source>
        <translation>Years in effect</translation>
    </message>
    <message>
        <source>毎年</source>
        <translation>Every year</translation>
    </message>
    <message>
        <source>偶数年</source>
        <translation>Even years</translation>
    </message>
    <message>
        <source>奇数年</source>
        <translation>Odd years</translation>
    </message>
    <message>
        <source>間隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>年間隔</source>
        <translation>year interval</translation>
    </message>
    <message>
        <source>年毎に除外する</source>
        <translation>year exclusion cycle</translation>
    </message>
    <message>
        <source>表示形式</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>太字</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>文字色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>日付の指定</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>月の指定</source>
        <translation>Months</translation>
    </message>
    <message>
        <source>毎月</source>
        <translation>Every month</translation>
    </message>
    <message>
        <source>指定月</source>
        <translation>Chosen months</translation>
    </message>
    <message>
        <source>通算指定週</source>
        <translation>Week of the year</translation>
    </message>
    <message>
        <source>通算奇数週</source>
        <translation>Odd weeks of the year</translation>
    </message>
    <message>
        <source>通算偶数週</source>
        <translation>Even weeks of the year</translation>
    </message>
    <message>
        <source>１</source>
        <translation>1</translation>
    </message>
    <message>
        <source>２</source>
        <translation>2</translation>
    </message>
    <message>
        <source>３</source>
        <translation>3</translation>
    </message>
    <message>
        <source>４</source>
        <translation>4</translation>
    </message>
    <message>
        <source>５</source>
        <translation>5</translation>
    </message>
    <message>
        <source>６</source>
        <translation>6</translation>
    </message>
    <message>
        <source>７</source>
        <translation>7</translation>
    </message>
    <message>
        <source>８</source>
        <translation>8</translation>
    </message>
    <message>
        <source>９</source>
        <translation>9</translation>
    </message>
    <message>
        <source>旧暦指定</source>
        <translation>Old calendar</translation>
    </message>
    <message>
        <source>通算</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>週目</source>
        <translation>of the year</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>月末</source>
        <translation>Month end</translation>
    </message>
    <message>
        <source>N 週目</source>
        <translation>Nth week</translation>
    </message>
    <message>
        <source>期間</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>24節気</source>
        <translation>Solar terms</translation>
    </message>
    <message>
        <source>土用</source>
        <translation>Doyo</translation>
    </message>
    <message>
        <source>日付と支日</source>
        <translation>Date and branch day</translation>
    </message>
    <message>
        <source>指定日</source>
        <translation>Chosen days</translation>
    </message>
    <message>
        <source>毎日</source>
        <translation>Every day</translation>
    </message>
    <message>
        <source>支日</source>
        <translation>Branch day</translation>
    </message>
    <message>
        <source>日付クリア</source>
        <translation>Clear Days</translation>
    </message>
    <message>
        <source>月末日</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>最終曜日</source>
        <translation>Last weekday</translation>
    </message>
    <message>
        <source>毎回</source>
        <translation>Every time</translation>
    </message>
    <message>
        <source>最初</source>
        <translation>First</translation>
    </message>
    <message>
        <source>最後</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>週</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>曜日</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>の日</source>
        <comment>solar term</comment>
        <translation>on the day</translation>
    </message>
    <message>
        <source>の前</source>
        <translation>before</translation>
    </message>
    <message>
        <source>の後</source>
        <translation>after</translation>
    </message>
    <message>
        <source>日</source>
        <comment>days before or after the term</comment>
        <translation>days</translation>
    </message>
    <message>
        <source>日付間隔</source>
        <translation>Every n days</translation>
    </message>
    <message>
        <source>初日</source>
        <translation>First day</translation>
    </message>
    <message>
        <source>最終日</source>
        <translation>Last day</translation>
    </message>
    <message>
        <source>支日で指定</source>
        <translation>Branch day</translation>
    </message>
    <message>
        <source>(未使用)</source>
        <translation>(unused)</translation>
    </message>
    <message>
        <source>曜日指定</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>日おき</source>
        <translation>day interval</translation>
    </message>
    <message>
        <source>日まで毎日</source>
        <translation>days, every day</translation>
    </message>
    <message>
        <source>日おきに</source>
        <translation>days, every n days</translation>
    </message>
    <message>
        <source>の付く日</source>
        <translation>days ending in that digit</translation>
    </message>
    <message>
        <source>日間</source>
        <translation>days</translation>
    </message>
    <message>
        <source>日から</source>
        <translation>from day</translation>
    </message>
    <message>
        <source>名称の</source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>備考の</source>
        <translation>Comment: </translation>
    </message>
    <message>
        <source>適用開始年月</source>
        <translation>Start year and month</translation>
    </message>
    <message>
        <source>適用終了年月</source>
        <translation>End year and month</translation>
    </message>
    <message>
        <source>除外年数</source>
        <translation>Years excluded</translation>
    </message>
    <message>
        <source>月を選択してください</source>
        <translation>Choose a month</translation>
    </message>
</context>
<context>
    <name>hol::TRuleDocument</name>
    <message>
        <source>通常のファイルではないため保存できません (フォルダ、デバイス、名前付きパイプなど)。
ファイル: %1</source>
        <translation>Cannot save here because this is not a regular file (a folder, a device, a named pipe or the like).
File: %1</translation>
    </message>
    <message>
        <source>通常のファイルではないため開けません (フォルダ、デバイス、名前付きパイプなど)。
ファイル: %1</source>
        <translation>Cannot open this because it is not a regular file (a folder, a device, a named pipe or the like).
File: %1</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>復元</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>結合</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>インポート</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>インポート (iCalendar)</source>
        <translation>Import (iCalendar)</translation>
    </message>
    <message>
        <source>不足分を追加</source>
        <translation>Add Missing Days</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>編集</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>ics_import_report</name>
    <message>
        <source>開始日 (DTSTART) がありません</source>
        <translation>No start date (DTSTART)</translation>
    </message>
    <message>
        <source>件名 (SUMMARY) がありません</source>
        <translation>No subject (SUMMARY)</translation>
    </message>
    <message>
        <source>取り消された予定です</source>
        <translation>A cancelled event</translation>
    </message>
    <message>
        <source>1 日のうちに繰り返す予定です</source>
        <translation>Repeats within a day</translation>
    </message>
    <message>
        <source>回数 (COUNT) で終わる繰り返しです</source>
        <translation>Repeats a set number of times (COUNT)</translation>
    </message>
    <message>
        <source>月の途中で終わる (UNTIL) 繰り返しです</source>
        <translation>Repetition ends in the middle of a month (UNTIL)</translation>
    </message>
    <message>
        <source>例外 (EXDATE、RDATE、EXRULE、変更された回) のある繰り返しです</source>
        <translation>Repetition with exceptions (EXDATE, RDATE, EXRULE, changed occurrences)</translation>
    </message>
    <message>
        <source>2 日以上にわたる予定の繰り返しです</source>
        <translation>A repeating event longer than one day</translation>
    </message>
    <message>
        <source>年をまたぐ予定です</source>
        <translation>An event spanning the new year</translation>
    </message>
    <message>
        <source>規則で表せない間隔の繰り返しです</source>
        <translation>Repeats at an interval no rule can express</translation>
    </message>
    <message>
        <source>規則で表せない繰り返しの指定があります</source>
        <translation>Has a repetition no rule can express</translation>
    </message>
    <message>
        <source>予定の日とちょうど同じ日に当たる規則を作れません</source>
        <translation>No rule falls on exactly the days of the event</translation>
    </message>
    <message>
        <source>当たる日がありません</source>
        <translation>Falls on no day</translation>
    </message>
    <message>
        <source>1 年～9999 年の外の日付です</source>
        <translation>A date outside the years 1 to 9999</translation>
    </message>
    <message>
        <source>シフトJIS (コードページ932) にない文字があります</source>
        <translation>Contains characters not in Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>「%1」はシフトJIS (コードページ932) にない文字です</source>
        <translation>&quot;%1&quot; is not a character of Shift-JIS (code page 932)</translation>
    </message>
    <message>
        <source>先の予定と種別・開始年月・名称が同じ規則になります</source>
        <translation>Would make a rule with the same kind, start and name as an earlier event</translation>
    </message>
    <message>
        <source>繰り返しの指定 (RRULE) を読めません</source>
        <translation>The repetition (RRULE) cannot be read</translation>
    </message>
    <message>
        <source>規則で表せません</source>
        <translation>Cannot be expressed as a rule</translation>
    </message>
    <message>
        <source>(件名なし)</source>
        <translation>(no subject)</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>カレンダーが終わっていません (END:VCALENDAR がありません)。ファイルが途中で切れている可能性があります。</source>
        <translation>The calendar does not end (no END:VCALENDAR). The file may have been cut short.</translation>
    </message>
    <message>
        <source>iCalendar のファイルではありません (BEGIN:VCALENDAR がありません)。</source>
        <translation>Not an iCalendar file (no BEGIN:VCALENDAR).</translation>
    </message>
    <message>
        <source>iCalendar ファイルを取り込みました。</source>
        <translation>The iCalendar file was imported.</translation>
    </message>
    <message>
        <source>ファイル: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>規則にした予定: %1 件</source>
        <translation>Events made into rules: %1</translation>
    </message>
    <message>
        <source>作ったルール: %1 件</source>
        <translation>Rules made: %1</translation>
    </message>
    <message>
        <source>%1 件の予定から %2 件のルール (同じ月の同じ名前の予定をまとめました)</source>
        <translation>%2 rules from %1 events (events of the same name in the same month were combined)</translation>
    </message>
    <message>
        <source>読み飛ばした予定: %1 件</source>
        <translation>Events skipped: %1</translation>
    </message>
    <message>
        <source>読み飛ばした予定とその理由:</source>
        <translation>Events skipped and why:</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>%1 more</translation>
    </message>
    <message>
        <source>読めない 0x00 バイトを %1 個取り除きました (最初は %2 行目)。</source>
        <translation>%1 unreadable 0x00 byte(s) removed (the first on line %2).</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>設定ファイルを保存できません。
%1</source>
        <translation>The settings file cannot be saved.
%1</translation>
    </message>
    <message>
        <source>--date の日付が正しくありません: %1
日付は 2026-12-20 のように YYYY-MM-DD で指定します。</source>
        <translation>--date is not a valid date: %1
Give the date as YYYY-MM-DD, such as 2026-12-20.</translation>
    </message>
    <message>
        <source>--date のあとに日付を YYYY-MM-DD で指定してください。</source>
        <translation>Give a date (YYYY-MM-DD) after --date.</translation>
    </message>
</context>
<context>
    <name>names</name>
    <message>
        <source>祝日</source>
        <translation>National holiday</translation>
    </message>
    <message>
        <source>休日</source>
        <translation>Day off</translation>
    </message>
    <message>
        <source>定期</source>
        <translation>Periodic</translation>
    </message>
    <message>
        <source>行事</source>
        <translation>Observance</translation>
    </message>
    <message>
        <source>記念日</source>
        <translation>Memorial day</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>General</translation>
    </message>
    <message>
        <source>年数付</source>
        <translation>Anniversary</translation>
    </message>
    <message>
        <source>特殊</source>
        <translation>Special</translation>
    </message>
    <message>
        <source>先勝</source>
        <translation>Senshō</translation>
    </message>
    <message>
        <source>友引</source>
        <translation>Tomobiki</translation>
    </message>
    <message>
        <source>先負</source>
        <translation>Senbu</translation>
    </message>
    <message>
        <source>仏滅</source>
        <translation>Butsumetsu</translation>
    </message>
    <message>
        <source>大安</source>
        <translation>Taian</translation>
    </message>
    <message>
        <source>赤口</source>
        <translation>Shakkō</translation>
    </message>
    <message>
        <source>春分</source>
        <translation>Shunbun</translation>
    </message>
    <message>
        <source>清明</source>
        <translation>Seimei</translation>
    </message>
    <message>
        <source>穀雨</source>
        <translation>Kokuu</translation>
    </message>
    <message>
        <source>立夏</source>
        <translation>Rikka</translation>
    </message>
    <message>
        <source>小満</source>
        <translation>Shōman</translation>
    </message>
    <message>
        <source>芒種</source>
        <translation>Bōshu</translation>
    </message>
    <message>
        <source>夏至</source>
        <translation>Geshi</translation>
    </message>
    <message>
        <source>小暑</source>
        <translation>Shōsho</translation>
    </message>
    <message>
        <source>大暑</source>
        <translation>Taisho</translation>
    </message>
    <message>
        <source>立秋</source>
        <translation>Risshū</translation>
    </message>
    <message>
        <source>処暑</source>
        <translation>Shosho</translation>
    </message>
    <message>
        <source>白露</source>
        <translation>Hakuro</translation>
    </message>
    <message>
        <source>秋分</source>
        <translation>Shūbun</translation>
    </message>
    <message>
        <source>寒露</source>
        <translation>Kanro</translation>
    </message>
    <message>
        <source>霜降</source>
        <translation>Sōkō</translation>
    </message>
    <message>
        <source>立冬</source>
        <translation>Rittō</translation>
    </message>
    <message>
        <source>小雪</source>
        <translation>Shōsetsu</translation>
    </message>
    <message>
        <source>大雪</source>
        <translation>Taisetsu</translation>
    </message>
    <message>
        <source>冬至</source>
        <translation>Tōji</translation>
    </message>
    <message>
        <source>小寒</source>
        <translation>Shōkan</translation>
    </message>
    <message>
        <source>大寒</source>
        <translation>Daikan</translation>
    </message>
    <message>
        <source>立春</source>
        <translation>Risshun</translation>
    </message>
    <message>
        <source>雨水</source>
        <translation>Usui</translation>
    </message>
    <message>
        <source>啓蟄</source>
        <translation>Keichitsu</translation>
    </message>
    <message>
        <source>子の日</source>
        <translation>Day of the Rat</translation>
    </message>
    <message>
        <source>丑の日</source>
        <translation>Day of the Ox</translation>
    </message>
    <message>
        <source>寅の日</source>
        <translation>Day of the Tiger</translation>
    </message>
    <message>
        <source>卯の日</source>
        <translation>Day of the Rabbit</translation>
    </message>
    <message>
        <source>辰の日</source>
        <translation>Day of the Dragon</translation>
    </message>
    <message>
        <source>巳の日</source>
        <translation>Day of the Snake</translation>
    </message>
    <message>
        <source>午の日</source>
        <translation>Day of the Horse</translation>
    </message>
    <message>
        <source>未の日</source>
        <translation>Day of the Sheep</translation>
    </message>
    <message>
        <source>申の日</source>
        <translation>Day of the Monkey</translation>
    </message>
    <message>
        <source>酉の日</source>
        <translation>Day of the Rooster</translation>
    </message>
    <message>
        <source>戌の日</source>
        <translation>Day of the Dog</translation>
    </message>
    <message>
        <source>亥の日</source>
        <translation>Day of the Boar</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>節分</source>
        <translation>Setsubun</translation>
    </message>
    <message>
        <source>彼岸入り</source>
        <translation>Higan-iri</translation>
    </message>
    <message>
        <source>社日</source>
        <translation>Shanichi</translation>
    </message>
    <message>
        <source>彼岸明け</source>
        <translation>Higan-ake</translation>
    </message>
    <message>
        <source>八十八夜</source>
        <translation>Hachijū-hachiya</translation>
    </message>
    <message>
        <source>入梅</source>
        <translation>Nyūbai</translation>
    </message>
    <message>
        <source>半夏生</source>
        <translation>Hangeshō</translation>
    </message>
    <message>
        <source>二百十日</source>
        <translation>Nihyaku-tōka</translation>
    </message>
    <message>
        <source>二百二十日</source>
        <translation>Nihyaku-hatsuka</translation>
    </message>
    <message>
        <source>・</source>
        <comment>between two seasonal days of one date</comment>
        <translation> · </translation>
    </message>
</context>
<context>
    <name>recovery</name>
    <message>
        <source>(名前なし)</source>
        <translation>(untitled)</translation>
    </message>
    <message>
        <source>不明</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>ファイル: %1
時刻: %2</source>
        <translation>File: %1
Time: %2</translation>
    </message>
    <message>
        <source>前回保存されなかった変更があります。復元しますか?</source>
        <translation>There are changes that were not saved last time. Restore them?</translation>
    </message>
    <message>
        <source>復元できません。</source>
        <translation>The changes cannot be restored.</translation>
    </message>
    <message>
        <source>復元用のファイルを書き込めるフォルダがありません:
%1</source>
        <translation>No folder for the recovery file can be written:
%1</translation>
    </message>
    <message>
        <source>前回保存されなかった変更がありますが、復元用のファイルが壊れています (途中で切れているか、書き換えられています)。
読み取れる %1 件の規則を復元しますか?</source>
        <translation>Changes that were not saved last time were found, but their recovery file is damaged (cut short or changed).
Restore the %1 rules that can be read?</translation>
    </message>
</context>
<context>
    <name>rule_texts</name>
    <message>
        <source>ja</source>
        <comment>the language of the rule descriptions</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>texts</name>
    <message>
        <source>休日定義エディタ</source>
        <translation>Holiday Definition Editor</translation>
    </message>
    <message>
        <source>休日定義(*.def)</source>
        <translation>Holiday definitions (*.def)</translation>
    </message>
    <message>
        <source>テキストファイル(*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>CSVファイル(*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>件名およびタイプが重複しています！</source>
        <translation>An event with this name and type already exists!</translation>
    </message>
    <message>
        <source>変更を保存しますか?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>ファイルが他で変更されています。上書きしますか?</source>
        <translation>The file has been changed elsewhere. Overwrite it?</translation>
    </message>
    <message>
        <source>データが書込めません!</source>
        <translation>The data cannot be written!</translation>
    </message>
    <message>
        <source>設定ファイルを読み込めません。</source>
        <translation>The settings file cannot be read.</translation>
    </message>
    <message>
        <source>カレンダーを書き出せません。</source>
        <translation>The calendar cannot be written.</translation>
    </message>
    <message>
        <source>ファイルが見つかりません:
%1</source>
        <translation>File not found:
%1</translation>
    </message>
    <message>
        <source>イベントの追加</source>
        <translation>Add Event</translation>
    </message>
    <message>
        <source>イベントの編集</source>
        <translation>Edit Event</translation>
    </message>
    <message>
        <source>%1 を削除してよかですか？</source>
        <translation>Delete %1?</translation>
    </message>
    <message>
        <source>選択した %1 件を削除しまっせ！？</source>
        <translation>Delete the %1 selected events?</translation>
    </message>
    <message>
        <source>イベント検索</source>
        <translation>Find Event</translation>
    </message>
    <message>
        <source>検索文字列:</source>
        <translation>Find what:</translation>
    </message>
    <message>
        <source>イベント定義: %1 件 (%2)</source>
        <translation>Events: %1 (%2)</translation>
    </message>
    <message>
        <source>&#x3000;インポート(iCalendar): %1 件を取り込み、%2 件を読み飛ばしました</source>
        <translation>   Import (iCalendar): %1 taken, %2 skipped</translation>
    </message>
    <message>
        <source>&#x3000;エクスポート: %1 件の予定を %2 に書き出しました</source>
        <translation>   Export: %1 events written to %2</translation>
    </message>
    <message>
        <source>&#x3000;公式祝日一覧から %1 日を追加しました</source>
        <translation>   %1 days added from the official list</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>結合</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>年月日,件名,コメントDBのインポート</source>
        <translation>Import Date, Subject, Comment List</translation>
    </message>
    <message>
        <source>誕生日DBのインポート</source>
        <translation>Import Birthday List</translation>
    </message>
    <message>
        <source>iCalendarのインポート</source>
        <translation>Import iCalendar</translation>
    </message>
    <message>
        <source>公式祝日一覧と照合</source>
        <translation>Check Against Official List</translation>
    </message>
    <message>
        <source>祝日一覧として読めない行があります。
ファイル: %1
%2</source>
        <translation>Some lines cannot be read as a holiday list.
File: %1
%2</translation>
    </message>
    <message>
        <source>次の %1 行は文字を読めないため取り込みませんでした。
ファイル: %2</source>
        <translation>The following %1 lines were not imported because their characters cannot be read.
File: %2</translation>
    </message>
    <message>
        <source>
%1 行目: UTF-8 として読めないバイトがあります</source>
        <translation>
Line %1: contains bytes that are not valid UTF-8</translation>
    </message>
    <message>
        <source>
ほか %1 行</source>
        <translation>
%1 more lines</translation>
    </message>
    <message>
        <source>&#x3000;インポート(iCalendar): %1 件の予定から %2 件のルールを取り込み、%3 件を読み飛ばしました</source>
        <translation>   Import (iCalendar): %2 rules taken from %1 events, %3 skipped</translation>
    </message>
    <message>
        <source>次の %1 日は、種別・開始年月・名称が同じ規則がすでにあるため追加しませんでした。</source>
        <translation>The following %1 days were not added because a rule with the same kind, start and name already exists.</translation>
    </message>
    <message>
        <source>イベント定義: %1 件</source>
        <translation>Events: %1</translation>
    </message>
    <message>
        <source>&#x3000;見つかりません</source>
        <translation> Not found</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>無題.def</source>
        <translation>Untitled.def</translation>
    </message>
    <message>
        <source>ファイルを読み込んでいます...
%1</source>
        <translation>Reading the file...
%1</translation>
    </message>
    <message>
        <source>インポートしています...
%1</source>
        <translation>Importing...
%1</translation>
    </message>
    <message>
        <source>このファイルには規則として読める行がありません。
</source>
        <translation>No line of this file reads as a rule.
</translation>
    </message>
    <message>
        <source>%1 行を読み込めませんでした (最初は %2 行目)。この行は保存しても書き戻されません。
ファイル: %3</source>
        <translation>%1 line(s) could not be read (the first: line %2). Saving does not write them back.
File: %3</translation>
    </message>
    <message>
        <source>1 行 (%1 行目)</source>
        <translation>1 line (line %1)</translation>
    </message>
    <message>
        <source>%1 行 (最初は %2 行目)</source>
        <translation>%1 lines (the first: line %2)</translation>
    </message>
    <message>
        <source>
・%1 行目の終了記号 (0x1A) より後: %2 行</source>
        <translation>
- after the end mark (0x1A) on line %1: %2 line(s)</translation>
    </message>
    <message>
        <source>
・規則の形でない行 (項目が 9 つに足りない): %1</source>
        <translation>
- lines that are no rule (fewer than 9 fields): %1</translation>
    </message>
    <message>
        <source>
・コメント行 (;): %1</source>
        <translation>
- comment lines (;): %1</translation>
    </message>
    <message>
        <source>
・後の行に種別・開始年月・名称が同じ規則があり置き換えられた行: %1</source>
        <translation>
- rules replaced by a later line with the same kind, start and name: %1</translation>
    </message>
    <message>
        <source>上書きすると読み込めなかった %1 行が失われます。
ファイル: %2</source>
        <translation>Overwriting loses the %1 line(s) that could not be read.
File: %2</translation>
    </message>
    <message>
        <source>&#x3000;インポート(%1): %2 件を取り込み</source>
        <translation>&#x3000;Import (%1): %2 taken</translation>
    </message>
    <message>
        <source> (%1 行から)</source>
        <translation> (from %1 lines)</translation>
    </message>
    <message>
        <source>、%1 件を置き換え</source>
        <translation>, %1 replaced</translation>
    </message>
    <message>
        <source>、%1 件の名前を変更</source>
        <translation>, %1 names changed</translation>
    </message>
    <message>
        <source>、%1 行を読み飛ばしました</source>
        <translation>, %1 lines skipped</translation>
    </message>
    <message>
        <source>次の %1 件のルールを、種別・開始・名前が同じインポートのルールで置き換えました。</source>
        <translation>The import replaced these %1 rules with its rules of the same kind, start and name.</translation>
    </message>
    <message>
        <source>
%1 (%2、%3 から): %4 行目のルール</source>
        <translation>
%1 (%2, from %3): by the rule of line %4</translation>
    </message>
    <message>
        <source>、%1 件のコメントを変更</source>
        <translation>, %1 comments changed</translation>
    </message>
    <message>
        <source>未保存の変更は保護されていません</source>
        <translation>Unsaved changes are not protected</translation>
    </message>
    <message>
        <source>未保存の変更は保護されていません。異常終了すると、保存していない変更は失われます。
%1</source>
        <translation>Unsaved changes are not protected: if the editor ends abnormally, changes that were not saved are lost.
%1</translation>
    </message>
    <message>
        <source>イベント定義: %1 / %2 件</source>
        <translation>Events: %1 / %2</translation>
    </message>
    <message>
        <source>イベント定義: %1 / %2 件 (%3)</source>
        <translation>Events: %1 / %2 (%3)</translation>
    </message>
    <message>
        <source>&#x3000;絞り込みの条件に合わない %1 件も表示しています</source>
        <translation> Also showing %1 event(s) the filter leaves out</translation>
    </message>
    <message>
        <source>
・途中までしか読めない行 (項目の中の制御文字・空白、10 個目からの項目、数字のあとの文字や収まらない数、エスケープでない \): %1</source>
        <translation>
- lines read only in part (a control byte or blank inside a field, fields after the ninth, text after a number&apos;s digits or a number too large, a backslash that is no escape): %1</translation>
    </message>
</context>
</TS>
